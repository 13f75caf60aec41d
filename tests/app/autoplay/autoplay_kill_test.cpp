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

// One store, played in turn by runs that are killed.
struct Slot {
  fs::path dir;
  pid_t child = -1;
  Clock::time_point killAt;
  Progress seen;
  int kills = 0;

  // A run from the level after the highest completed one, as a player coming back would.
  // `oneLevel`: how long a run takes, here and now, to start and save one level's progress.
  void Start(std::mt19937& random, Clock::duration oneLevel) {
    const int first = std::min(seen.unlocked + 1, 11);
    child = fork();
    if (child == 0) {
      autoplay::RunOptions options;
      options.dataDir = dir;
      options.assets = SB_ASSETS_DIR;
      options.plan.firstLevel = first;
      options.plan.lastLevel = 11;
      std::ostringstream out, err;
      _exit(autoplay::RunAutoplay(options, out, err));
    }
    // Mostly soon (start-up, the splash, menus, the saves at scene loads), sometimes late enough
    // for a level to be won and its progress saved.
    const auto level = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(oneLevel).count());
    std::uniform_int_distribution<int> shortly(0, 120), later(level / 2, level * 3 / 2 + 120);
    const int ms =
        std::uniform_int_distribution<int>(0, 3)(random) == 0 ? later(random) : shortly(random);
    killAt = Clock::now() + std::chrono::milliseconds(ms);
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

// How long a whole run of the first level takes on this machine, as it is loaded now (a sanitizer
// build is many times slower): the late kills are spread around it.
Clock::duration TimeToWinOneLevel(const fs::path& dir) {
  fs::create_directories(dir);
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    autoplay::RunOptions options;
    options.dataDir = dir;
    options.assets = SB_ASSETS_DIR;
    options.plan.firstLevel = 1;
    options.plan.lastLevel = 1;
    std::ostringstream out, err;
    _exit(autoplay::RunAutoplay(options, out, err));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return Clock::now() - start;
}

TEST(AutoplayKilled, EveryStoreReopensWholeWithItsSavedProgress) {
  constexpr int kSlots = 4, kKillsEach = 55;  // 220 kills
  sbtest::ScratchDir scratch;
  std::mt19937 random(20270102);
  const Clock::duration oneLevel = TimeToWinOneLevel(scratch.path() / "timing");
  std::array<Slot, kSlots> slots;
  for (int i = 0; i < kSlots; ++i) {
    slots[i].dir = scratch.path() / ("store" + std::to_string(i));
    fs::create_directories(slots[i].dir);
    slots[i].Start(random, oneLevel);
  }
  for (int running = kSlots; running > 0;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (Slot& slot : slots) {
      if (slot.child < 0 || Clock::now() < slot.killAt) continue;
      slot.KillAndCheck();
      if (::testing::Test::HasFatalFailure()) return;
      if (slot.kills < kKillsEach)
        slot.Start(random, oneLevel);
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
