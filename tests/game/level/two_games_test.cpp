// Two games in one process: each engine keeps the class-wide state of its own game, so levels,
// budgets and published instances of one never reach the other.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/settings/settings_store.h"
#include "game/boot.h"
#include "game/combat/player_health.h"
#include "game/level/game_manager.h"
#include "game/level/level_stats.h"
#include "game/level/ui_manager.h"

namespace {

using silverback::GameManager;
using silverback::LevelStats;

// A game in the gameplay scene at career level `level` (from 0), its introduction seen.
void StartLevel(engine::Engine& game, int level) {
  silverback::BootGame(game, SB_ASSETS_DIR);
  game.prefs().SetInt("CutSceneOnce", 1);
  game.prefs().SetInt("_LevelCareerMode", level);
  game.prefs().SetInt("_LevelUnlockCareerMode", level);
  game.scenes().LoadScene("GamePlay");
  game.StepFrames(3);
}

TEST(TwoGames, RunSideBySideWithTheirOwnLevels) {
  engine::Engine first, second;
  StartLevel(first, 0);
  StartLevel(second, 1);

  LevelStats* one = LevelStats::instance(first).get();
  LevelStats* two = LevelStats::instance(second).get();
  ASSERT_TRUE(one && two);
  EXPECT_EQ(&one->engine(), &first);
  EXPECT_EQ(&two->engine(), &second);
  EXPECT_EQ(one->gameObject().name(), "Level1");
  EXPECT_EQ(two->gameObject().name(), "Level2");
  for (engine::Engine* game : {&first, &second}) {
    EXPECT_EQ(&GameManager::instance(*game)->engine(), game);
    EXPECT_EQ(&silverback::UIManager::instance(*game)->engine(), game);
    EXPECT_EQ(&silverback::PlayerHealth::instance(*game)->engine(), game);
  }

  // A police car copied into the first game spends the first level's budget only.
  const int firstBudget = one->totalCar, secondBudget = two->totalCar;
  ASSERT_FALSE(one->PoliceCarSpwan.empty());
  ASSERT_TRUE(one->PoliceCarSpwan[0]);
  first.Instantiate(*one->PoliceCarSpwan[0]).SetActive(true);
  EXPECT_EQ(one->totalCar, firstBudget - 1);
  EXPECT_EQ(two->totalCar, secondBudget);

  // Kills count in their own game, and each plays on by itself.
  GameManager::instance(second)->EnemyKill();
  EXPECT_EQ(GameManager::instance(first)->_kills, 0);
  EXPECT_EQ(GameManager::instance(second)->_kills, 1);
  for (int i = 0; i < 120; ++i) {
    first.Frame();
    second.Frame();
  }
  EXPECT_EQ(LevelStats::instance(first).get(), one);
  EXPECT_EQ(LevelStats::instance(second).get(), two);

  // Leaving the level in one game leaves the other's published level in place.
  second.scenes().LoadScene("Menu");
  second.StepFrames(2);
  EXPECT_FALSE(LevelStats::instance(second));
  EXPECT_EQ(LevelStats::instance(first).get(), one);
}

}  // namespace
