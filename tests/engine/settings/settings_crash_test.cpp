/*
 * Kills a process at random moments while it saves settings and checks that the file still holds
 * one complete generation of values. A forked child rewrites the whole store in a loop and reports
 * each finished save through a pipe; the parent kills it, reads the remaining reports and opens
 * the same file. The file is kept between rounds, so each child continues from the generation that
 * the last one left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings/scratch_dir.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr int kKeys = 40;

// The text depends on both arguments, so a value from another generation shows up. Key 27 in
// generation 3 gives 200 times 'b' followed by "3".
std::string Text(std::int32_t generation, int key) {
  return std::string(200, static_cast<char>('a' + key % 26)) + std::to_string(generation);
}

// Child process: saves generation after generation, each one replacing the whole store, and
// reports every generation whose Save returned through `report`. Never returns.
[[noreturn]] void SaveGenerations(const std::filesystem::path& file, int report) {
  engine::Log log;
  engine::SettingsStore store(file, log);
  for (std::int32_t generation = store.GetInt("generation") + 1;; ++generation) {
    store.DeleteAll();
    for (int key = 0; key < kKeys; ++key) {
      store.SetInt("int" + std::to_string(key), generation);
      store.SetFloat("float" + std::to_string(key), static_cast<float>(generation) + 0.5f);
      store.SetString("text" + std::to_string(key), Text(generation, key));
    }
    store.SetInt("generation", generation);
    // _exit skips the exit handlers and destructors that the child inherited from the test
    // program. The codes 2 and 3 tell a failed save from a failed report.
    if (!store.Save()) _exit(2);
    if (write(report, &generation, sizeof generation) != sizeof generation) _exit(3);
  }
}

// Every key must belong to the one generation the store holds.
void ExpectWholeGeneration(const engine::SettingsStore& store, std::int32_t generation) {
  for (int key = 0; key < kKeys; ++key) {
    SCOPED_TRACE("key " + std::to_string(key));
    ASSERT_EQ(store.GetInt("int" + std::to_string(key)), generation);
    // Both sides come from the same expression, so exact equality only asks that the store returns
    // the float unchanged.
    ASSERT_EQ(store.GetFloat("float" + std::to_string(key)), static_cast<float>(generation) + 0.5f);
    ASSERT_EQ(store.GetString("text" + std::to_string(key)), Text(generation, key));
  }
}

TEST(SettingsStoreCrashTest, KillAtAnyMomentLeavesTheLastSavedGenerationWhole) {
  sbtest::ScratchDir dir;
  const auto file = dir / "settings.db";
  // The trace prints the seed with a failure, so the same delays can be used again.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> extra_micros(0, 25000);

  std::int32_t confirmed = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    // Output still in the stdio buffers would be copied into the child by fork.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      SaveGenerations(file, pipe_fds[1]);
    }
    // The parent must give up its write end, or the draining loop below would never see the end of
    // the pipe.
    close(pipe_fds[1]);

    // Wait for one finished Save so every round makes progress, then kill at a random moment.
    std::int32_t generation = 0;
    bool saved_once = read(pipe_fds[0], &generation, sizeof generation) == sizeof generation;
    if (saved_once) confirmed = generation;
    std::this_thread::sleep_for(std::chrono::microseconds(extra_micros(random)));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the writer is gone before its last reports are read and the file is
    // opened.
    waitpid(child, &status, 0);
    // Reports written before the kill stay in the pipe. If 7 was read first and 8 and 9 are
    // waiting, `confirmed` ends at 9 and the store may hold 9 or 10.
    while (read(pipe_fds[0], &generation, sizeof generation) == sizeof generation)
      confirmed = generation;
    close(pipe_fds[0]);
    // These checks come after the child is reaped and the pipe closed, so a failure leaves neither
    // behind.
    ASSERT_TRUE(saved_once) << "the writer stopped before its first save, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer exited by itself with " << WEXITSTATUS(status);

    engine::Log log;
    engine::SettingsStore store(file, log);
    const std::int32_t found = store.GetInt("generation");
    // The kill may land after a commit and before its report.
    EXPECT_TRUE(found == confirmed || found == confirmed + 1)
        << "found generation " << found << ", last confirmed " << confirmed;
    ExpectWholeGeneration(store, found);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
  }
}

}  // namespace
