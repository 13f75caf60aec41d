// Target buildings of the active level and the first-run introduction.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/settings/settings_store.h"
#include "game/level/enable_the_scene.h"
#include "gameplay_scene.h"

namespace level_test {
namespace {

using LevelData = GameplayScene;

TEST_F(LevelData, TargetsAreMarkedAtOnceAndArmedOneSecondLater) {
  SetProgress(0, 0);
  Build();
  // A building of the active level that is not one of its targets.
  engine::GameObject& plain = Object("Shop", levels[0].object);
  auto& plainHealth = plain.AddComponent<silverback::Health>();
  plainHealth.health = 80;
  Start();

  for (const TargetBuilding& target : levels[0].targets) {
    EXPECT_TRUE(target.health->targetedBuilding);
    EXPECT_TRUE(target.marker->activeSelf());
    EXPECT_EQ(target.health->health, 80);
    for (engine::Animator* animator : target.animators)
      EXPECT_FALSE(animator->enabled());
  }
  // Hit during the first second: the arming still sets 200.
  levels[0].targets[0].health->health = 30;

  // The two steps bracket the one-second delay: after 0.9 seconds the health is still 80, after
  // 1.1 it must be 200.
  engine.AdvanceSeconds(0.9);
  EXPECT_EQ(levels[0].targets[1].health->health, 80);
  engine.AdvanceSeconds(0.2);
  for (const TargetBuilding& target : levels[0].targets) {
    EXPECT_EQ(target.health->health, 200);
    for (engine::Animator* animator : target.animators)
      EXPECT_TRUE(animator->enabled());
  }
  EXPECT_FALSE(plainHealth.targetedBuilding);
  EXPECT_EQ(plainHealth.health, 80);
  // The levels not chosen never mark theirs.
  EXPECT_FALSE(levels[1].targets[0].health->targetedBuilding);
  EXPECT_FALSE(levels[1].targets[0].marker->activeSelf());
}

TEST_F(LevelData, ArmingSkipsMissingAnimatorsAndStandsStillWhilePaused) {
  SetProgress(0, 0);
  Build();
  // Has no animator and just one child, the marker, so arming finds none of the three animators
  // that MakeLevel gives its buildings.
  engine::GameObject& bare = Object("Bare", levels[0].object);
  auto& health = bare.AddComponent<silverback::Health>();
  Object("Marker", &bare, false);
  levels[0].stats->Buildings.emplace_back(&bare);
  Start();
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(3);
  // Three seconds pass with time stopped and the health keeps its initial 0, so the delay follows
  // scaled time. It runs out once the scale is back at 1.
  EXPECT_EQ(health.health, 0);
  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(1.05);
  EXPECT_EQ(health.health, 200);
}

// The scene of the first-run introduction: the gameplay root, hidden, and the introduction's
// template.
struct Introduction : GameplayScene {
  engine::GameObject* gamePlay = nullptr;
  engine::GameObject* intro = nullptr;
  silverback::EnableTheScene* enabler = nullptr;

  // The holder stays hidden until its fields are set, because activating it starts the
  // introduction at once. Each call makes new objects and points the fields at them, so it can be
  // repeated within a test.
  void Make(bool withCutScene = true) {
    gamePlay = &Object("GamePlay", nullptr, false);
    engine::GameObject& templates = Object("Templates", nullptr, false);
    // Active itself but hidden by its parent, so the template does not show while a copy placed
    // outside that parent does.
    intro = &Object("Intro", &templates);
    engine::GameObject& holder = Object("SceneEnabler", nullptr, false);
    enabler = &holder.AddComponent<silverback::EnableTheScene>();
    enabler->GamePlay = gamePlay;
    if (withCutScene) enabler->cutScene = intro;
    holder.SetActive(true);
  }
};

TEST_F(Introduction, FirstVisitShowsTheIntroductionForFortyNineSeconds) {
  Make();
  // Stored as soon as the introduction starts, not when it ends.
  EXPECT_EQ(engine.prefs().GetInt("CutSceneOnce"), 1);
  ASSERT_TRUE(enabler->b);
  EXPECT_NE(enabler->b.get(), intro);
  EXPECT_TRUE(enabler->b->activeInHierarchy());
  EXPECT_FALSE(gamePlay->activeSelf());

  // Checked just before and just after 49 seconds, at 48.9 and 49.1. By then the copy held in b
  // must be gone as well.
  engine.AdvanceSeconds(48.9);
  EXPECT_FALSE(gamePlay->activeSelf());
  engine.AdvanceSeconds(0.2);
  EXPECT_TRUE(gamePlay->activeSelf());
  EXPECT_FALSE(enabler->b);
}

// With no cut scene set there is nothing to copy, but the gameplay still appears after the same
// delay.
TEST_F(Introduction, FirstVisitWithoutAnIntroductionStillWaits) {
  Make(false);
  EXPECT_FALSE(enabler->b);
  EXPECT_EQ(engine.prefs().GetInt("CutSceneOnce"), 1);
  engine.AdvanceSeconds(48.9);
  EXPECT_FALSE(gamePlay->activeSelf());
  engine.AdvanceSeconds(0.2);
  EXPECT_TRUE(gamePlay->activeSelf());
}

TEST_F(Introduction, LaterVisitsRevealTheGameplayAtOnce) {
  // Whatever value other than 0 is stored counts as seen, negative ones too, and it is left as it
  // was. No delayed call may be waiting either.
  for (const std::int32_t stored : {1, 7, -2}) {
    engine.prefs().SetInt("CutSceneOnce", stored);
    Make();
    EXPECT_TRUE(gamePlay->activeSelf()) << stored;
    EXPECT_FALSE(enabler->b) << stored;
    EXPECT_FALSE(enabler->IsInvoking("InvokeGamePlay")) << stored;
    EXPECT_EQ(engine.prefs().GetInt("CutSceneOnce"), stored);
  }
}

}  // namespace
}  // namespace level_test
