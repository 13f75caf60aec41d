// The game killed at random moments of an autoplay run of the career (starting up, in the splash
// and the menus, mid-level, while saving), again and again, each time resumed from the store it
// left: every store reopened is whole, and holds at least the progress it held at the last look.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay/run.h"
#include "engine/core/log.h"
#include "engine/settings/scratch_dir.h"
#include "engine/settings/settings_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the store says of the player's progress; none of it ever goes down in an autoplay run.
struct Progress {
  int32_t unlocked = 0;  // the highest unlocked career level (from 0)
  int32_t coins = 0;
  int32_t kills = 0;
  bool AtLeast(const Progress& o) const {
    return unlocked >= o.unlocked && coins >= o.coins && kills >= o.kills;
  }
};

std::string IntegrityOf(const fs::path& file) {
  if (!fs::exists(file)) return "ok";  // killed before the first save: nothing to lose yet
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    result = "cannot check";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return result;
}

// An autoplay run of the plan on `dir`, in a child process; its id.
pid_t StartRun(const fs::path& dir, int first, int last) {
  const pid_t child = fork();
  if (child == 0) {
    autoplay::RunOptions options;
    options.dataDir = dir;
    options.assets = SB_ASSETS_DIR;
    options.plan.firstLevel = first;
    options.plan.lastLevel = last;
    std::ostringstream out, err;
    _exit(autoplay::RunAutoplay(options, out, err));
  }
  return child;
}

// How long this build takes for level 1 from a fresh store, left to finish: the kills are timed
// by it, so a slower build (the sanitizers') still gets runs that live to save a level. It is
// timed as the kills run, several at once, so a busy machine slows both alike.
Clock::duration TimeOfALevel(const fs::path& dir, int together) {
  const auto start = Clock::now();
  std::vector<pid_t> runs;
  for (int i = 0; i < together; ++i) {
    const fs::path store = dir / std::to_string(i);
    fs::create_directories(store);
    runs.push_back(StartRun(store, 1, 1));
  }
  for (const pid_t run : runs) {
    int status = 0;
    waitpid(run, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an untimed run failed";
  }
  return Clock::now() - start;
}

// One store, played in turn by runs that are killed.
struct Slot {
  fs::path dir;
  pid_t child = -1;
  Clock::time_point killAt;
  Progress seen;
  int kills = 0;

  // A run from the level after the highest completed one, as a player coming back would.
  void Start(std::mt19937& random, Clock::duration level) {
    child = StartRun(dir, std::min(seen.unlocked + 1, 11), 11);
    // Mostly soon (start-up, the splash, menus, the saves at scene loads), sometimes late enough
    // for a level to be won and its progress saved.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(level).count();
    std::uniform_int_distribution<long> shortly(0, ms / 4), later(ms / 4, 3 * ms / 2);
    const long wait =
        std::uniform_int_distribution<int>(0, 4)(random) == 0 ? later(random) : shortly(random);
    killAt = Clock::now() + std::chrono::milliseconds(wait);
  }

  // Kills the run (if it is still going) and looks at what it left.
  void KillAndCheck() {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    child = -1;
    ++kills;
    const fs::path file = dir / engine::SettingsStore::kFileName;
    ASSERT_EQ(IntegrityOf(file), "ok") << "after kill " << kills << " in " << dir;
    engine::Log log;
    Progress now;
    {
      engine::SettingsStore store(file, log);
      now = {store.GetInt("_LevelUnlockCareerMode"), store.GetInt("_score"),
             store.GetInt("TotalKill")};
    }
    for (const std::string& line : log.Lines())
      ADD_FAILURE() << "after kill " << kills << ": " << line;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.starts_with("settings.db") || name == "analytics.jsonl")
          << "the store was moved aside after kill " << kills << ": " << name;
    }
    EXPECT_TRUE(now.AtLeast(seen))
        << "after kill " << kills << ": unlocked " << now.unlocked << " (was " << seen.unlocked
        << "), coins " << now.coins << " (was " << seen.coins << "), kills " << now.kills
        << " (was " << seen.kills << ")";
    seen = now;
  }
};

TEST(AutoplayKilled, EveryStoreReopensWholeWithItsSavedProgress) {
  constexpr int kSlots = 6, kKillsEach = 37;  // 222 kills
  sbtest::ScratchDir scratch;
  std::mt19937 random(20270102);
  const Clock::duration level = TimeOfALevel(scratch.path() / "untimed", kSlots);
  std::array<Slot, kSlots> slots;
  for (int i = 0; i < kSlots; ++i) {
    slots[i].dir = scratch.path() / ("store" + std::to_string(i));
    fs::create_directories(slots[i].dir);
    slots[i].Start(random, level);
  }
  for (int running = kSlots; running > 0;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (Slot& slot : slots) {
      if (slot.child < 0 || Clock::now() < slot.killAt) continue;
      slot.KillAndCheck();
      if (::testing::Test::HasFatalFailure()) return;
      if (slot.kills < kKillsEach)
        slot.Start(random, level);
      else
        --running;
    }
  }
  int32_t furthest = 0;
  for (const Slot& slot : slots)
    furthest = std::max(furthest, slot.seen.unlocked);
  ::testing::Test::RecordProperty("furthest_unlocked_level", furthest);
  EXPECT_GT(furthest, 0) << "no run lived long enough to save a level's progress";
}

}  // namespace
