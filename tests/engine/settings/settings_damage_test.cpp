// A damaged settings file, and a disk that refuses writes.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/settings/scratch_dir.h"
#include "engine/settings/settings_store.h"

namespace {

namespace fs = std::filesystem;

// Collects the error lines a log receives.
struct ErrorLines {
  // The sink keeps `this`, so the object must stay at its address and outlive the last error
  // written to the log.
  explicit ErrorLines(engine::Log& log) {
    log.AddSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) lines.emplace_back(line);
    });
  }
  std::vector<std::string> lines;
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed when the statement ends, so the bytes can be read back straight
// away.
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Directory order is unspecified, so callers either expect a single file or sort the contents.
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("settings.db.corrupt-"))
      found.push_back(entry.path());
  return found;
}

// The same seed gives the same bytes on each call, which lets a test rebuild the expected contents
// instead of keeping them.
std::string Garbage(unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(8192, '\0');
  for (char& byte : bytes)
    byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// A real settings database spanning many pages.
std::string RealDatabase(const fs::path& scratch_file) {
  {
    // The inner scope closes the store before its file is read and removed. The values alone take
    // 300 times 300, or 90,000 bytes, so cutting the file in half or to 4096 bytes loses real
    // data.
    engine::Log log;
    engine::SettingsStore store(scratch_file, log);
    for (int i = 0; i < 300; ++i)
      store.SetString("key" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
    EXPECT_TRUE(store.Save());
  }
  std::string bytes = ReadFile(scratch_file);
  fs::remove(scratch_file);
  return bytes;
}

// `bytes` builds the contents of one damaged file. It receives the test's directory because some
// cases first create a real database there.
struct DamagedFile {
  const char* name;
  std::function<std::string(const fs::path& dir)> bytes;
};

const DamagedFile kDamagedFiles[] = {
    {"random bytes", [](const fs::path&) { return Garbage(1); }},
    {"a text file", [](const fs::path&) { return std::string("volume=1\nscore=200\n"); }},
    {"a database cut in half",
     [](const fs::path& dir) {
       std::string db = RealDatabase(dir / "whole.db");
       // The extra 123 bytes move the cut off the page boundary, so the last page is incomplete
       // too.
       return db.substr(0, db.size() / 2 + 123);
     }},
    {"only the first page of a database",
     [](const fs::path& dir) { return RealDatabase(dir / "whole.db").substr(0, 4096); }},
    {"a database of another program",
     [](const fs::path& dir) {
       const fs::path other = dir / "other.db";
       std::string db = RealDatabase(other);
       // Same table name, other columns: the store cannot read it, so it must not write into it.
       const std::string from = "key TEXT PRIMARY KEY NOT NULL, value ANY";
       // The replacement has the same length as the original text, so nothing else in the file
       // shifts and only the column name differs.
       const std::string to = "kay TEXT PRIMARY KEY NOT NULL, value ANY";
       const auto at = db.find(from);
       EXPECT_NE(at, std::string::npos);
       // Without this check a missing match would make replace throw; the expectation above has
       // already recorded the failure.
       if (at != std::string::npos) db.replace(at, from.size(), to);
       return db;
     }},
};

TEST(SettingsStoreDamageTest, DamagedFileIsMovedAsideWithOneLogLineAndTheStoreStartsEmpty) {
  for (const auto& damaged : kDamagedFiles) {
    SCOPED_TRACE(damaged.name);
    sbtest::ScratchDir dir;
    const fs::path file = dir / "settings.db";
    const std::string bytes = damaged.bytes(dir.path());
    WriteFile(file, bytes);

    engine::Log log;
    ErrorLines errors(log);
    {
      // The scope closes this store before `reopened` reads the file, so the value checked there
      // comes from disk.
      engine::SettingsStore store(file, log);
      EXPECT_FALSE(store.HasKey("key1"));
      const auto aside = MovedAside(dir.path());
      // ASSERT, because the lines below index the first element. The same holds for the error
      // lines.
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadFile(aside[0]), bytes);
      ASSERT_EQ(errors.lines.size(), 1u);
      // The space after the path matters: the moved file's name begins with the same path, so
      // without it that name alone would satisfy the search.
      EXPECT_NE(errors.lines[0].find(file.string() + " "), std::string::npos) << errors.lines[0];
      EXPECT_NE(errors.lines[0].find(aside[0].string()), std::string::npos) << errors.lines[0];

      store.SetInt("after", 1);
      EXPECT_TRUE(store.Save());
    }
    engine::SettingsStore reopened(file, log);
    EXPECT_EQ(reopened.GetInt("after"), 1);
    // The new file opens without another error, so the count stays at the one from the damaged
    // file.
    EXPECT_EQ(errors.lines.size(), 1u);
  }
}

TEST(SettingsStoreDamageTest, EarlierMovedAsideFilesAreKept) {
  sbtest::ScratchDir dir;
  const fs::path file = dir / "settings.db";
  engine::Log log;
  // Each round overwrites the database saved by the round before with different garbage. The store
  // is local to the loop body, so it is closed before the next write.
  for (unsigned i = 0; i < 3; ++i) {
    WriteFile(file, Garbage(i));
    engine::SettingsStore store(file, log);
    store.SetInt("x", 1);
    store.Save();
  }
  std::vector<std::string> contents;
  for (const auto& aside : MovedAside(dir.path()))
    contents.push_back(ReadFile(aside));
  // Both lists are sorted because neither the directory order nor the order of the moved files'
  // names is relied on. An overwritten file would show up as a missing entry.
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {Garbage(0), Garbage(1), Garbage(2)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
}

// The failure cases run in a child process: as root it first becomes an unprivileged user, since
// root writes through read-only permissions; a file size limit stays inside the child too.
class SettingsStoreDiskTest : public testing::Test {
 protected:
  // Differs from 0 and 1, the statuses for a passed and a failed body, so the parent can tell that
  // the case did not run.
  static constexpr int kSkipped = 77;

  // The child's exit status: 0 when `body` raised no failure.
  int RunInChild(const std::function<void()>& body) {
    // Flushed first so that the child does not start with a copy of unwritten output.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        // The order matters: chown, setgroups and setgid need root, so setuid comes last. The
        // access check then covers a directory that the new user cannot reach, for example because
        // of a parent directory's permissions.
        if (chown(dir_.path().c_str(), uid, gid) != 0 || setgroups(0, nullptr) != 0 ||
            setgid(gid) != 0 || setuid(uid) != 0 || access(dir_.path().c_str(), W_OK) != 0)
          _exit(kSkipped);
      }
      // The child starts with a copy of the parent's results; only its own count.
      const testing::TestResult& result =
          *testing::UnitTest::GetInstance()->current_test_info()->result();
      // Without this offset, a failure from an earlier case in the same test would make each later
      // child report failure as well.
      const int inherited = result.total_part_count();
      body();
      bool failed = false;
      for (int i = inherited; i < result.total_part_count(); ++i)
        failed = failed || result.GetTestPartResult(i).failed();
      // _exit does not flush stdio, so the failure messages are written out here. It also skips
      // destructors, which keeps the child from deleting the scratch directory that the parent
      // still uses.
      std::fflush(nullptr);
      _exit(failed ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Death by a signal maps to 128 plus its number, so a segmentation fault, signal 11, gives 139
    // and cannot pass for a success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  fs::path File() const { return dir_ / "settings.db"; }

  sbtest::ScratchDir dir_;
};

// One way to make writes fail. `file_exists` says whether a store is saved before `refuse` runs,
// and `allow` must undo `refuse` so that the same store can save afterwards.
struct RefusedWrite {
  const char* name;
  bool file_exists;
  bool readable;  // the saved values can still be read while writes are refused
  std::function<void(const fs::path& dir, const fs::path& file)> refuse;
  std::function<void(const fs::path& dir, const fs::path& file)> allow;
};

// Only the soft limit changes. An unprivileged process may raise that again up to the hard limit,
// which is how the limit can be lifted later.
void SetFileSizeLimit(rlim_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

const RefusedWrite kRefusedWrites[] = {
    {"read-only directory", true, true,
     [](const fs::path& dir, const fs::path&) { chmod(dir.c_str(), 0555); },
     [](const fs::path& dir, const fs::path&) { chmod(dir.c_str(), 0755); }},
    {"read-only file", true, true,
     [](const fs::path&, const fs::path& file) { chmod(file.c_str(), 0444); },
     [](const fs::path&, const fs::path& file) { chmod(file.c_str(), 0644); }},
    {"unwritable directory without a file", false, false,
     [](const fs::path& dir, const fs::path&) { chmod(dir.c_str(), 0555); },
     [](const fs::path& dir, const fs::path&) { chmod(dir.c_str(), 0755); }},
    {"unreadable file", true, false,
     [](const fs::path&, const fs::path& file) { chmod(file.c_str(), 0); },
     [](const fs::path&, const fs::path& file) { chmod(file.c_str(), 0644); }},
    {"full disk", true, true,
     [](const fs::path&, const fs::path& file) {
       // By default SIGXFSZ ends the process. When it is ignored, a write past the limit fails
       // with an error that the store can handle.
       signal(SIGXFSZ, SIG_IGN);
       // The file may grow by 16 KiB, far less than the 1 MiB string that the test saves, so the
       // save runs out of room partway.
       SetFileSizeLimit(fs::file_size(file) + 16384);
     },
     [](const fs::path&, const fs::path&) { SetFileSizeLimit(RLIM_INFINITY); }},
};

TEST_F(SettingsStoreDiskTest, RefusedWritesLogOnceAndTheStoreGoesOnFromMemory) {
  for (const auto& refused : kRefusedWrites) {
    SCOPED_TRACE(refused.name);
    // An earlier case may have ended with the directory still read-only, and its files could not
    // be removed then. Each case starts from an empty directory.
    fs::permissions(dir_.path(), fs::perms::owner_all, fs::perm_options::add);
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      fs::remove(entry.path());
    const int status = RunInChild([&] {
      const std::string big(1 << 20, 'x');
      if (refused.file_exists) {
        engine::Log setup_log;
        // Saved and closed before writes are refused, so "kept" and "changed" are on disk with the
        // value 1.
        engine::SettingsStore setup(File(), setup_log);
        setup.SetInt("kept", 1);
        setup.SetInt("changed", 1);
        ASSERT_TRUE(setup.Save());
      }
      refused.refuse(dir_.path(), File());
      engine::Log log;
      ErrorLines errors(log);
      {
        engine::SettingsStore store(File(), log);
        // Where the file cannot be read, or does not exist, the store falls back to 0 for the
        // missing key.
        EXPECT_EQ(store.GetInt("kept"), refused.readable ? 1 : 0);
        store.SetInt("fresh", 2);
        store.SetInt("changed", 3);
        store.SetString("big", big);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        // One line covers the failed open, if there was one, and both failed saves.
        EXPECT_EQ(errors.lines.size(), 1u);
        for (const auto& line : errors.lines)
          EXPECT_NE(line.find(File().string()), std::string::npos) << line;
        EXPECT_EQ(store.GetInt("fresh"), 2);
        EXPECT_EQ(store.GetString("big"), big);

        // Once the file opens, what it holds joins memory, under the changes made meanwhile.
        refused.allow(dir_.path(), File());
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.GetInt("kept"), refused.file_exists ? 1 : 0);
        // The file holds 1 for "changed" and memory holds 3. The later change wins, while "kept",
        // not touched in memory, comes from the file.
        EXPECT_EQ(store.GetInt("changed"), 3);
      }
      // A second store sees only what reached the disk, so this checks the save itself and not the
      // first store's memory.
      engine::SettingsStore reopened(File(), log);
      EXPECT_EQ(reopened.GetInt("kept"), refused.file_exists ? 1 : 0);
      EXPECT_EQ(reopened.GetInt("changed"), 3);
      EXPECT_EQ(reopened.GetInt("fresh"), 2);
      EXPECT_EQ(reopened.GetString("big"), big);
      EXPECT_EQ(errors.lines.size(), 1u);
    });
    // The skip is raised in the parent because the child's results are lost when it exits. It
    // leaves the test, so the remaining cases are not run either.
    if (status == kSkipped) GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_EQ(status, 0);
  }
}

TEST_F(SettingsStoreDiskTest, AFailureAfterASuccessfulSaveIsLoggedAgain) {
  const int status = RunInChild([&] {
    engine::Log log;
    ErrorLines errors(log);
    engine::SettingsStore store(File(), log);
    // The success at the end of round 1 makes the next failure count as new: there is one error
    // line after the first round and two after the second, although each round fails twice.
    for (int round = 1; round <= 2; ++round) {
      // A new value each round gives Save something to write.
      store.SetInt("round", round);
      chmod(dir_.path().c_str(), 0555);
      EXPECT_FALSE(store.Save());
      EXPECT_FALSE(store.Save());
      EXPECT_EQ(errors.lines.size(), static_cast<size_t>(round));
      chmod(dir_.path().c_str(), 0755);
      EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(log.Contains("again"));
  });
  if (status == kSkipped) GTEST_SKIP() << "cannot drop root privileges here";
  EXPECT_EQ(status, 0);
}

TEST_F(SettingsStoreDiskTest, DamagedFileThatCannotBeMovedIsLeftUntouched) {
  const std::string garbage = Garbage(7);
  // Written by the parent before the fork, while the directory still accepts new files.
  WriteFile(File(), garbage);
  const int status = RunInChild([&] {
    // Renaming a file needs write permission on its directory, so the store cannot move the
    // damaged file away.
    chmod(dir_.path().c_str(), 0555);
    engine::Log log;
    ErrorLines errors(log);
    engine::SettingsStore store(File(), log);
    store.SetInt("x", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("x"), 1);
    // The failed move and the failed save share one error line.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find(File().string()), std::string::npos) << errors.lines[0];
    EXPECT_EQ(ReadFile(File()), garbage);
    EXPECT_TRUE(MovedAside(dir_.path()).empty());
  });
  if (status == kSkipped) GTEST_SKIP() << "cannot drop root privileges here";
  EXPECT_EQ(status, 0);
}

// A file where the data directory should be: nothing below it can be opened or written, for root
// as well. The directory itself is moved aside, so a store already open loses its place too.
void BlockDirectory(const fs::path& dir) {
  // The directory has to make way first, since a file cannot be created under a name that a
  // directory holds.
  if (fs::exists(dir)) fs::rename(dir, dir.string() + "-moved");
  WriteFile(dir, "not a directory");
}

constexpr std::string_view kLost = "; the changes since the last save are lost";

// The last save of a run, which the engine makes as it shuts down, says once what is lost
// (however many failures were logged before), and says nothing when all is saved.
TEST(SettingsStoreLastSave, AFailureSaysOnceThatTheChangesAreLost) {
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "the file opened at first" : "the file never opened");
    sbtest::ScratchDir scratch;
    const fs::path dir = scratch / "data";
    fs::create_directories(dir);
    if (!opens) BlockDirectory(dir);
    engine::Log log;
    ErrorLines errors(log);
    engine::SettingsStore store(dir / "settings.db", log);
    // A store that cannot open its file logs that at once, so later errors are counted from here.
    const size_t atOpen = errors.lines.size();
    EXPECT_EQ(atOpen, opens ? 0u : 1u);
    // With no changes there is nothing to lose, so this succeeds even when the file never opened.
    EXPECT_TRUE(store.SaveBeforeClosing());  // nothing changed
    store.SetInt("coins", 5);
    if (opens) BlockDirectory(dir);
    EXPECT_FALSE(store.SaveBeforeClosing());
    // When the file never opened, a failure is already in the log, yet the last save still has to
    // add its own line.
    ASSERT_EQ(errors.lines.size(), atOpen + 1);
    const std::string& line = errors.lines.back();
    EXPECT_TRUE(line.starts_with("Settings: cannot ")) << line;
    EXPECT_NE(line.find((dir / "settings.db").string()), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(kLost)) << line;
    EXPECT_EQ(store.failure(), line);
    EXPECT_EQ(store.GetInt("coins"), 5);
  }
}

TEST(SettingsStoreLastSave, TheEngineLogsALostSaveOnceAsItShutsDown) {
  sbtest::ScratchDir scratch;
  const fs::path dir = scratch / "data";
  fs::create_directories(dir);
  // Declared outside the block because the sink refers to it while the engine shuts down.
  std::vector<std::string> errors;
  {
    engine::EngineOptions options;
    options.dataDirectory = dir;
    engine::Engine engine(options);
    engine.log().AddSink([&errors](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    engine.prefs().SetInt("coins", 5);
    // Blocked after the engine has started, so the change to "coins" can no longer reach the disk.
    // The end of the scope destroys the engine, which triggers the last save.
    BlockDirectory(dir);
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].ends_with(kLost)) << errors[0];
}

}  // namespace
