// Set-up of a visit, the introduction and the start of play.
#include <gtest/gtest.h>

#include "engine/graphics/render_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/settings_store.h"
#include "game/progress/preferences.h"
#include "gameplay_scene.h"

namespace level_test {
namespace {

using silverback::LevelStats;
using silverback::Preferences;

using LevelSetUp = GameplayScene;

TEST_F(LevelSetUp, CareerLevelIsSetUpFromTheProgressStore) {
  Preferences::Instance(engine.prefs()).Weather(1);
  Preferences::Instance(engine.prefs()).GorillaID(1);
  // A count unlike that of the other levels, which have 3, shows that the kill text comes from the
  // chosen level. Stored levels count from 0 and the label from 1, so level 1 reads "LEVEL NO :
  // 2".
  LevelDesc twelve;
  twelve.totalCount = 12;
  Play(0, 1, 1, {LevelDesc{}, twelve, LevelDesc{}});

  EXPECT_TRUE(levels[1].object->activeSelf());
  EXPECT_FALSE(levels[0].object->activeSelf());
  EXPECT_FALSE(levels[2].object->activeSelf());
  EXPECT_EQ(manager->levelStats.get(), levels[1].stats);
  EXPECT_EQ(LevelStats::instance(engine).get(), levels[1].stats);
  EXPECT_EQ(manager->activeLevel.get(), levels[1].object);
  EXPECT_EQ(manager->levelNo, 1);
  EXPECT_EQ(killingText->text, "0 / 12");
  EXPECT_EQ(levelNumber->text, "LEVEL NO : 2");
  EXPECT_EQ(gorilla->transform().position(), levels[1].spawn->transform().position());
  EXPECT_EQ(manager->spawnPoints.get(), &levels[1].spawn->transform());
  EXPECT_EQ(engine.Service<engine::SceneRenderSettings>().skybox.get(), skies[1]);
  EXPECT_EQ(gorillaMesh->material().get(), skins[1]);
  EXPECT_EQ(manager->timerRef.get(), timer);
  EXPECT_EQ(silverback::GameManager::instance(engine).get(), manager);
  // The level controller and the HUD each hide the medium banner when they start.
  EXPECT_EQ(ads->calls,
            (std::vector<std::string>{"HideMediumBannerEvent", "HideMediumBannerEvent"}));
}

TEST_F(LevelSetUp, FreshInstallationPlaysLevelOneWithTheFirstSkyAndSkin) {
  // SetProgress is not called, so the set-up has to manage with a store that holds no progress.
  Build();
  Start();
  EXPECT_EQ(levelNumber->text, "LEVEL NO : 1");
  EXPECT_EQ(killingText->text, "0 / 3");
  EXPECT_TRUE(levels[0].object->activeSelf());
  EXPECT_EQ(engine.Service<engine::SceneRenderSettings>().skybox.get(), skies[0]);
  EXPECT_EQ(gorillaMesh->material().get(), skins[0]);
}

// Neither skin 7 nor level 9 exists here. Both fall back to index 0 with one log line each, and
// the label and kill text follow the level really played, not the stored one.
TEST_F(LevelSetUp, StoredSkinOrLevelWithoutAnObjectFallsBackToTheFirst) {
  Preferences::Instance(engine.prefs()).GorillaID(7);
  Play(0, 9, 9);
  EXPECT_EQ(gorillaMesh->material().get(), skins[0]);
  EXPECT_TRUE(levels[0].object->activeSelf());
  EXPECT_EQ(manager->levelNo, 0);
  EXPECT_EQ(levelNumber->text, "LEVEL NO : 1");
  EXPECT_EQ(killingText->text, "0 / 3");
  EXPECT_EQ(CountLogged("No skin for gorilla 7, using the first skin"), 1);
  EXPECT_EQ(CountLogged("No career level 9, playing level 0"), 1);
  // The stored values themselves are left alone.
  EXPECT_EQ(LevelCareer(), 9);
}

// With an empty list there is no level 0 to fall back to, so the fallback message must not appear
// and the active level stays unset.
TEST_F(LevelSetUp, SceneWithoutCareerLevelsSaysSoAndStartsNone) {
  Play(0, 0, 0, std::vector<LevelDesc>{});
  EXPECT_EQ(CountLogged("No career levels in the scene: nothing to play"), 1);
  EXPECT_EQ(CountLogged("No career level 0, playing level 0"), 0);
  EXPECT_FALSE(manager->activeLevel);
}

// A check against the upper end alone would let -1 and -3 through and read in front of the lists.
TEST_F(LevelSetUp, NegativeStoredIndicesFallBackToo) {
  Preferences::Instance(engine.prefs()).GorillaID(-1);
  Play(0, -3);
  EXPECT_EQ(gorillaMesh->material().get(), skins[0]);
  EXPECT_TRUE(levels[0].object->activeSelf());
  EXPECT_EQ(levelNumber->text, "LEVEL NO : 1");
}

// Unlike a skin or a level, a sky out of range has no fallback: the skybox stays as it was, here
// null.
TEST_F(LevelSetUp, SkyOutsideTheListChangesNothing) {
  Preferences::Instance(engine.prefs()).Weather(5);
  Play(0, 0);
  EXPECT_EQ(engine.Service<engine::SceneRenderSettings>().skybox.get(), nullptr);
}

TEST_F(LevelSetUp, LevelWithoutAnimationScenesGoesStraightToTheMission) {
  // Stored before Play because the music takes its volume from the store during set-up.
  engine.prefs().SetFloat("gameVolume", 0.4f);
  Play(0, 0);
  EXPECT_TRUE(missionBox->activeSelf());
  EXPECT_TRUE(pauseButton->activeSelf());
  EXPECT_TRUE(music->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
  EXPECT_FALSE(levels[0].anims->activeSelf());

  // The text is typed out by 7 s and the box stays for one second more. It is therefore still up
  // at 7.05 s and gone at 8.05 s.
  engine.AdvanceSeconds(7.05);
  EXPECT_EQ(missionText->text, "Destroy the police stations");
  EXPECT_TRUE(missionBox->activeSelf());
  engine.AdvanceSeconds(1.0);
  EXPECT_FALSE(missionBox->activeSelf());
}

TEST_F(LevelSetUp, AnimationScenesPlayInTurnForTheirDurations) {
  LevelDesc animated;
  // One entry for each scene: the first runs from 0 to 1 s, the second from 1 to 3 s.
  animated.sceneTimes = {1.0f, 2.0f};
  Play(0, 0, 0, {animated});
  const Level& level = levels[0];
  EXPECT_TRUE(level.anims->activeSelf());
  EXPECT_TRUE(level.scenes[0]->activeSelf());
  EXPECT_FALSE(level.scenes[1]->activeSelf());
  EXPECT_FALSE(missionBox->activeSelf());

  engine.AdvanceSeconds(1.05);
  EXPECT_FALSE(level.scenes[0]->activeSelf());
  EXPECT_TRUE(level.scenes[1]->activeSelf());

  // The waits stand still while paused.
  engine.time().SetTimeScale(0);
  // Five seconds would be more than enough to end the second scene if its wait ran on real time.
  engine.AdvanceSeconds(5);
  EXPECT_TRUE(level.scenes[1]->activeSelf());
  engine.time().SetTimeScale(1);

  // Only unpaused time counts: 1.05 + 2.0 = 3.05 s, just past the end of the second scene.
  engine.AdvanceSeconds(2.0);
  EXPECT_FALSE(level.scenes[1]->activeSelf());
  EXPECT_FALSE(level.anims->activeSelf());
  EXPECT_TRUE(missionBox->activeSelf());
  EXPECT_TRUE(pauseButton->activeSelf());
}

TEST_F(LevelSetUp, SkipDuringTheSecondOfThreeScenesTypesTheMissionOnce) {
  LevelDesc animated;
  animated.sceneTimes = {2.0f, 2.0f, 2.0f};
  Play(0, 0, 0, {animated});
  const Level& level = levels[0];
  // The scenes start at 0, 2 and 4 s, so 2.5 s lies inside the second.
  engine.AdvanceSeconds(2.5);
  ASSERT_TRUE(level.scenes[1]->activeSelf());

  manager->SkipAnimBtn();
  EXPECT_TRUE(manager->sceneOff);
  EXPECT_FALSE(skipAnimationBtn->activeSelf());
  EXPECT_FALSE(level.anims->activeSelf());
  EXPECT_FALSE(level.scenes[1]->activeSelf());
  EXPECT_TRUE(missionBox->activeSelf());
  EXPECT_TRUE(pauseButton->activeSelf());
  EXPECT_TRUE(music->gameObject().activeSelf());
  EXPECT_TRUE(normalSound->isPlaying());

  // The routine still steps on under the hidden parent, and ends at 6 s without typing again:
  // the first typing hides the panel at 2.5 + 7 + 1 s, a second one would show it until 14 s.
  engine.AdvanceSeconds(2.0);
  // At 4.5 s the third scene has its own flag set, although its parent is hidden and nothing of it
  // can be seen.
  EXPECT_TRUE(level.scenes[2]->activeSelf());
  EXPECT_FALSE(level.anims->activeSelf());
  // Now at 11 s: after 10.5 s, when the first typing hides the box, and before 14 s, so a second
  // typing would still be showing it.
  engine.AdvanceSeconds(6.5);
  EXPECT_FALSE(missionBox->activeSelf());
  EXPECT_EQ(missionText->text, "Destroy the police stations");
}

TEST_F(LevelSetUp, CounterClosesTheMissionAndShowsTheObjective) {
  Play(0, 0);
  manager->Counter();
  EXPECT_TRUE(nextSound->isPlaying());
  EXPECT_TRUE(activeObjective->activeSelf());
  EXPECT_TRUE(Logged("Mode In Case_0 0"));
  EXPECT_FLOAT_EQ(engine.Service<engine::PhysicsWorld>().gravity().y, -9.8f);
  // Counter has already run this method directly, so no delayed call may be left waiting.
  EXPECT_FALSE(manager->IsInvoking("EnemiesOnLater"));
  // The box is not closed at once but a little later, and is gone by 1.25 s.
  EXPECT_TRUE(missionBox->activeSelf());
  engine.AdvanceSeconds(1.25);
  EXPECT_FALSE(missionBox->activeSelf());
}

// What sets the modes without levels apart. Mode 1 places the cut scene and writes both log lines,
// mode 2 only places it, and mode 3 does neither.
struct ModeCase {
  std::int32_t mode;
  bool cutScenePlaced;
  bool logsRanScene;
  bool logsRobotWar;
};

class CutSceneModes : public GameplayScene, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CutSceneModes, ActivateNoLevelAndEndOnlyByDeath) {
  const ModeCase c = GetParam();
  SetProgress(c.mode, 0);
  Build();
  // Chooses the cut scene at index 2. Like the gorilla's position, it has to be set between Build
  // and Start, because Start reads both.
  manager->ran = 2;
  gorilla->transform().SetPosition({3, 1, 4});
  Start();

  for (const Level& level : levels)
    EXPECT_FALSE(level.object->activeSelf());
  EXPECT_FALSE(LevelStats::instance(engine));
  EXPECT_EQ(CountLogged("ranscene2"), c.logsRanScene ? 1 : 0);
  engine::GameObject& cut = *cutScenes[2];
  auto* body = cut.transform().GetChild(1)->gameObject().GetComponent<engine::Rigidbody>();
  EXPECT_EQ(cut.activeSelf(), c.cutScenePlaced);
  EXPECT_FALSE(cutScenes[0]->activeSelf());
  if (c.cutScenePlaced) {
    // Placed 100 units above the gorilla: its height of 1 gives 101, while x and z stay the same.
    EXPECT_EQ(cut.transform().position(), engine::Vector3(3, 101, 4));
    EXPECT_TRUE(body->isKinematic());
  }

  // Counter runs EnemiesOnLater at once as well; EnemiesOn alone shows the 3-s phase.
  manager->EnemiesOn();
  // Starting the enemies releases the body that was held kinematic, so that physics can move it.
  // This is expected in mode 3 too, where nothing was placed.
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(cutSceneSkipBtn->activeSelf());
  EXPECT_TRUE(manager->IsInvoking("EnemiesOnLater"));
  EXPECT_FALSE(activeObjective->activeSelf());
  // Just past the 3 s wait, after which the skip control and all cut scenes are hidden. No
  // objective follows, unlike in a career level.
  engine.AdvanceSeconds(3.05);
  EXPECT_FALSE(cutSceneSkipBtn->activeSelf());
  for (engine::GameObject* scene : cutScenes)
    EXPECT_FALSE(scene->activeSelf());
  EXPECT_FALSE(activeObjective->activeSelf());

  KillTargets(5);
  // Kills are not counted in these modes, so they can never win the level. Mode 1 still logs each
  // of the five.
  EXPECT_EQ(manager->_kills, 0);
  EXPECT_EQ(CountLogged("RobotWarMode"), c.logsRobotWar ? 5 : 0);

  KillGorilla();
  // Death is what ends the visit, and the lose panel comes up with a delay of its own.
  engine.AdvanceSeconds(3.1);
  EXPECT_TRUE(losePanel->activeSelf());
  EXPECT_FALSE(winPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Modes, CutSceneModes,
                         ::testing::Values(ModeCase{1, true, true, true},
                                           ModeCase{2, true, false, false},
                                           ModeCase{3, false, false, false}));

TEST_F(LevelSetUp, JumpHidesTheJumpControlForOneSecond) {
  Play(0, 0);
  // The level set-up has to have filled in this callback. Asserted because the next line calls it.
  ASSERT_TRUE(gorillaController->onJumpForwardPush);
  gorillaController->onJumpForwardPush();
  EXPECT_TRUE(Logged("JumpiscallingHere"));
  EXPECT_FALSE(jumpbtn->activeSelf());
  // The two waits enclose the one second: still hidden at 0.9 s, back at 1.1 s.
  engine.AdvanceSeconds(0.9);
  EXPECT_FALSE(jumpbtn->activeSelf());
  engine.AdvanceSeconds(0.2);
  EXPECT_TRUE(jumpbtn->activeSelf());
}

TEST_F(LevelSetUp, WaitForplayerRaisesTheFlagForOneSecond) {
  Play(0, 0);
  // Started by its name, as the engine would do for a delayed call. The flag is up at once and
  // falls after one second.
  manager->CallMethod("WaitForplayer");
  EXPECT_TRUE(manager->isPlayerDie);
  EXPECT_TRUE(Logged("GiveHealthToPlayer"));
  engine.AdvanceSeconds(1.05);
  EXPECT_FALSE(manager->isPlayerDie);
}

}  // namespace
}  // namespace level_test
