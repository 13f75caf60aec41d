// The autoplay player on the game itself, from the splash of a fresh install: it plays every
// career level through the menu's path and leaves the store with the levels unlocked and the
// coins paid; a recording of its inputs replayed gives the same lines, log and store; a lost
// level is tried again; a locked level stops the run.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplayer.h"
#include "app/autoplay/input_channel.h"
#include "app/autoplay/play_report.h"
#include "app/autoplay/run.h"
#include "engine/core/engine.h"
#include "engine/settings/settings_store.h"
#include "game/boot.h"
#include "game/combat/player_health.h"
#include "game/level/level_stats.h"
#include "kits/character/third_person_controller.h"

namespace {

namespace fs = std::filesystem;

fs::path ScratchDir(const std::string& name) {
  const char* base = std::getenv("SB_TEST_TMP");
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::path(base ? base : "/tmp") / "autoplay" /
                 (std::string(test->test_suite_name()) + "." + test->name()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Every key of a settings store on disk with its value as text.
std::map<std::string, std::string> StoreOnDisk(const fs::path& dataDir) {
  std::map<std::string, std::string> values;
  sqlite3* db = nullptr;
  const fs::path file = dataDir / engine::SettingsStore::kFileName;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "no store at " << file;
    return values;
  }
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &rows, nullptr);
  while (rows && sqlite3_step(rows) == SQLITE_ROW)
    values[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
        reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return values;
}

// The career levels of the shipped gameplay scene: their rewards and targets.
struct CareerLevel {
  int pointsToWin = 0;
  int totalCount = 0;
};

std::vector<CareerLevel> CareerLevels() {
  engine::Engine engine;
  silverback::BootGame(engine, SB_ASSETS_DIR);
  engine.scenes().LoadScene("GamePlay");
  engine.Frame();
  std::vector<CareerLevel> levels;
  engine::GameObject* list =
      engine.scenes().GetActiveScene().FindByPath("/GamePlay/CareerModeLevels");
  if (!list) return levels;
  for (engine::Transform* child : list->transform().children())
    if (auto* stats = child->gameObject().GetComponent<silverback::LevelStats>())
      levels.push_back({stats->pointsToWin, stats->totalCount});
  return levels;
}

autoplay::RunOptions Options(const fs::path& dataDir, int first, int last) {
  autoplay::RunOptions options;
  options.dataDir = dataDir;
  options.assets = SB_ASSETS_DIR;
  options.plan.firstLevel = first;
  options.plan.lastLevel = last;
  return options;
}

TEST(Autoplay, PlaysEveryCareerLevelFromAFreshInstall) {
  const std::vector<CareerLevel> levels = CareerLevels();
  ASSERT_GE(levels.size(), 3u);
  const int count = static_cast<int>(levels.size());
  const fs::path data = ScratchDir("data");
  std::ostringstream out, err;
  autoplay::RunOptions options = Options(data, 1, count);
  options.plan.difficultyFile = ScratchDir("table") / "difficulty.md";
  ASSERT_EQ(autoplay::RunAutoplay(options, out, err), autoplay::kPlayedThrough)
      << out.str() << err.str();

  // A line per level, each complete, paying that level's reward, then the summary.
  const std::vector<std::string> lines = LinesOf(out.str());
  ASSERT_EQ(lines.size(), levels.size() + 1) << out.str();
  int coins = 0;
  for (int i = 0; i < count; ++i) {
    const std::string head = "level " + std::to_string(i + 1) + ": complete in ";
    EXPECT_EQ(lines[i].rfind(head, 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find(", coins " + std::to_string(levels[i].pointsToWin)), std::string::npos)
        << lines[i];
    coins += levels[i].pointsToWin;
  }
  EXPECT_EQ(lines.back().rfind("autoplay: " + std::to_string(count) + " of " +
                                   std::to_string(count) + " level visits complete",
                               0),
            0u)
      << lines.back();

  // The store: every level unlocked (the last level unlocks nothing after it), the rewards paid
  // and nothing else, at least each level's targets counted as kills.
  const std::map<std::string, std::string> store = StoreOnDisk(data);
  EXPECT_EQ(store.at("_LevelUnlockCareerMode"), std::to_string(std::min(count, 10)));
  EXPECT_EQ(store.at("_score"), std::to_string(coins));
  int targets = 0;
  for (const CareerLevel& level : levels)
    targets += level.totalCount;
  EXPECT_GE(std::stoi(store.at("TotalKill")), targets);
  EXPECT_EQ(store.at("CutSceneOnce"), "1");

  // The difficulty table: a row a level, in order, the police it brought rising level by level
  // and never fewer than the kills of police it took.
  std::ifstream tableFile(options.plan.difficultyFile);
  std::stringstream table;
  table << tableFile.rdbuf();
  std::vector<std::string> rows = LinesOf(table.str());
  const auto head = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
    return row.rfind("| Level |", 0) == 0;
  });
  ASSERT_NE(head, rows.end()) << table.str();
  rows.erase(rows.begin(), head);
  ASSERT_EQ(rows.size(), levels.size() + 2) << table.str();
  int lastPursuers = 0;
  for (int i = 0; i < count; ++i) {
    int level = 0, tries = 0, stations = 0, cars = 0, helicopters = 0, pursuers = 0;
    float seconds = 0, health = 0;
    ASSERT_EQ(
        std::sscanf(rows[i + 2].c_str(), "| %d | %d | %f s | %f | %d | %d | %d | %d |", &level,
                    &tries, &seconds, &health, &stations, &cars, &helicopters, &pursuers),
        8)
        << rows[i + 2];
    EXPECT_EQ(level, i + 1);
    EXPECT_GT(seconds, 0);
    EXPECT_GE(stations, 1) << rows[i + 2];
    EXPECT_LE(cars + helicopters, pursuers) << rows[i + 2];
    EXPECT_GT(pursuers, lastPursuers) << rows[i + 2];
    lastPursuers = pursuers;
  }
}

TEST(Autoplay, AReplayOfARecordingGivesTheSameLinesLogAndStore) {
  const fs::path played = ScratchDir("played"), replayed = ScratchDir("replayed");
  const fs::path files = ScratchDir("files");
  autoplay::RunOptions record = Options(played, 1, 1);
  record.recordFile = files / "level1.inputs";
  record.logFile = files / "played.log";
  std::ostringstream out1, err1;
  ASSERT_EQ(autoplay::RunAutoplay(record, out1, err1), autoplay::kPlayedThrough) << out1.str();

  autoplay::RunOptions replay = Options(replayed, 1, 1);
  replay.replayFile = record.recordFile;
  replay.logFile = files / "replayed.log";
  std::ostringstream out2, err2;
  ASSERT_EQ(autoplay::RunReplay(replay, out2, err2), autoplay::kPlayedThrough) << err2.str();

  const std::vector<std::string> lines1 = LinesOf(out1.str()), lines2 = LinesOf(out2.str());
  ASSERT_EQ(lines1.size(), 2u) << out1.str();
  ASSERT_EQ(lines2.size(), 2u) << out2.str();
  EXPECT_EQ(lines1[0].rfind("level 1: complete", 0), 0u);
  EXPECT_EQ(lines2[0], lines1[0]);
  EXPECT_EQ(lines2[1].substr(lines2[1].find(':')), lines1[1].substr(lines1[1].find(':')));
  const std::string log = FileText(record.logFile);
  EXPECT_NE(log.find("Mode In Case_0 0"), std::string::npos) << log;
  EXPECT_EQ(FileText(replay.logFile), log);
  const std::map<std::string, std::string> store = StoreOnDisk(played);
  EXPECT_EQ(store.at("_LevelUnlockCareerMode"), "1");
  EXPECT_EQ(StoreOnDisk(replayed), store);

  // The replay plays what the file says, not the player: cut after PLAY in the level, and the
  // level is never won.
  const std::string inputs = FileText(record.recordFile);
  std::string cut;
  for (const std::string& line : LinesOf(inputs)) {
    cut += line + "\n";
    if (line.ends_with("press /GamePlay/Canvas/PlayButton")) break;
  }
  const std::string lastLine = LinesOf(inputs).back();
  ASSERT_TRUE(lastLine.ends_with(" end")) << lastLine;
  std::ofstream(files / "cut.inputs") << cut << lastLine << "\n";
  autoplay::RunOptions cutReplay = Options(ScratchDir("cut"), 1, 1);
  cutReplay.replayFile = files / "cut.inputs";
  std::ostringstream out3, err3;
  ASSERT_EQ(autoplay::RunReplay(cutReplay, out3, err3), autoplay::kPlayedThrough) << err3.str();
  EXPECT_EQ(out3.str().find("level 1: complete"), std::string::npos) << out3.str();
  EXPECT_EQ(StoreOnDisk(cutReplay.dataDir).at("_LevelUnlockCareerMode"), "0");
}

TEST(Autoplay, ALockedLevelStopsTheRun) {
  std::ostringstream out, err;
  EXPECT_EQ(autoplay::RunAutoplay(Options(ScratchDir("data"), 2, 2), out, err),
            autoplay::kNotFinished);
  EXPECT_NE(out.str().find("level 2: locked"), std::string::npos) << out.str();
}

TEST(Autoplay, ADifficultyTableThatCannotBeWrittenStopsTheRunBeforeItPlays) {
  autoplay::RunOptions options = Options(ScratchDir("data"), 1, 1);
  options.plan.difficultyFile = ScratchDir("table") / "missing" / "difficulty.md";
  std::ostringstream out, err;
  EXPECT_EQ(autoplay::RunAutoplay(options, out, err), autoplay::kNotFinished);
  EXPECT_NE(out.str().find("cannot write the difficulty table to "), std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("level 1:"), std::string::npos) << out.str();
}

TEST(Autoplay, ARecordingThatCannotBeReadStartsNothing) {
  const fs::path dir = ScratchDir("data");
  std::ofstream(dir / "broken.inputs") << "# silverback inputs 1\n1 press /A\n0 press /B\n";
  autoplay::RunOptions options = Options(dir, 1, 1);
  options.replayFile = dir / "broken.inputs";
  std::ostringstream out, err;
  EXPECT_EQ(autoplay::RunReplay(options, out, err), autoplay::kCannotStart);
  EXPECT_NE(err.str().find("line 3: frames go backwards"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(dir / engine::SettingsStore::kFileName));
}

// The autoplay player on level 1 (its introduction seen), with `meddle` called after each frame:
// the test's own hand in the game, which the player only sees.
struct Level1Run {
  explicit Level1Run(const fs::path& dataDir) : engine(Options(dataDir)) {
    silverback::BootGame(engine, SB_ASSETS_DIR, "build.json", {{}, true});
    engine.prefs().SetInt("CutSceneOnce", 1);
  }
  static engine::EngineOptions Options(const fs::path& dataDir) {
    engine::EngineOptions options;
    options.dataDirectory = dataDir;
    return options;
  }
  void Play(const std::function<void()>& meddle) {
    autoplay::AutoplayPlan plan;
    plan.firstLevel = plan.lastLevel = 1;
    autoplay::Autoplayer player(engine, input, report, plan);
    engine.scenes().LoadScene(0);
    for (int frame = 0; frame < 60 * 400 && !player.done(); ++frame) {
      player.Step();
      engine.Frame();
      report.Observe(engine);
      meddle();
    }
    EXPECT_TRUE(player.done());
    failure = player.failure();
  }
  bool Playing() { return engine.Find("/GamePlay/Canvas/CombatControls") != nullptr; }

  engine::Engine engine;
  std::ostringstream out;
  autoplay::PlayReport report{out};
  autoplay::InputChannel input{engine};
  std::string failure;
};

// The gorilla falls: the player takes the game-over panel's Restart and wins the level on the
// next try, and says so.
TEST(Autoplay, ALostLevelIsTriedAgain) {
  Level1Run run(ScratchDir("data"));
  bool knocked = false;
  run.Play([&] {
    if (!knocked && run.Playing() && run.engine.time().frameCount() % 120 == 0) {
      run.engine.FindObjectOfType<kits::character::ThirdPersonController>()->SetCurrentHealth(0);
      knocked = true;
    }
  });
  EXPECT_EQ(run.failure, "");
  const std::vector<autoplay::LevelResult>& results = run.report.results();
  ASSERT_EQ(results.size(), 2u) << run.out.str();
  EXPECT_FALSE(results[0].complete);
  EXPECT_EQ(results[0].coins, 50);
  EXPECT_TRUE(results[1].complete);
  EXPECT_EQ(results[1].level, 1);
  EXPECT_EQ(run.out.str().rfind("level 1: lost in ", 0), 0u) << run.out.str();
  // The line of the level won says it took a second try, and so does its row of the table.
  EXPECT_EQ(results[1].attempt, 2);
  EXPECT_NE(run.out.str().find("level 1: complete in "), std::string::npos);
  EXPECT_NE(run.out.str().find(", on try 2\n"), std::string::npos) << run.out.str();
  std::ostringstream table;
  run.report.WriteDifficulty(table);
  EXPECT_NE(table.str().find("\n| 1 | 2 | "), std::string::npos) << table.str();
}

// A hard hit leaves a third of the health bar: the player opens the health offer and takes it,
// the bar is full again, and the level is won without a loss.
TEST(Autoplay, TakesTheHealthOfferWhenTheBarRunsLow) {
  Level1Run run(ScratchDir("data"));
  bool hit = false;
  float lowest = 100, healedTo = 0;
  run.Play([&] {
    auto* health = silverback::PlayerHealth::instance(run.engine).get();
    if (!health || !run.Playing()) return;
    if (!hit && run.engine.time().frameCount() % 120 == 0) {
      health->Health(70);
      hit = true;
    }
    lowest = std::min(lowest, health->cc->currentHealth());
    // After the low point; the police shoot on afterwards.
    if (lowest <= 30) healedTo = std::max(healedTo, health->cc->currentHealth());
  });
  EXPECT_TRUE(hit);
  EXPECT_EQ(lowest, 30);
  EXPECT_EQ(healedTo, 100);
  ASSERT_EQ(run.report.results().size(), 1u) << run.out.str();
  EXPECT_TRUE(run.report.results()[0].complete);
}

}  // namespace
