// Kill counting, the death watch and the end-of-level routine.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "game/progress/preferences.h"
#include "gameplay_scene.h"

namespace level_test {
namespace {

using silverback::Preferences;

// The saturation tests start ten below this limit, so the 100 coins of a first win and the 50 of a
// lost run would both run past it.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Eleven career levels; level i has i + 1 targets to destroy and pays 100 * (i + 1).
std::vector<LevelDesc> Career() {
  // Index 10 is the last level, which gives UnlockRules its case with nothing left to unlock.
  std::vector<LevelDesc> descs(11);
  for (std::size_t i = 0; i < descs.size(); ++i) {
    descs[i].totalCount = static_cast<std::int32_t>(i) + 1;
    descs[i].pointsToWin = 100 * (static_cast<std::int32_t>(i) + 1);
    descs[i].targets = 1;
  }
  return descs;
}

using LevelEnd = GameplayScene;

TEST_F(LevelEnd, LastKillCompletesTheLevelThreeSecondsLater) {
  // After the mode, Play takes the stored career level and the highest unlocked level, both
  // zero-based.
  Play(0, 3, 3, Career());  // four targets, 400 coins
  KillTargets(3);
  EXPECT_EQ(killingText->text, "3 / 4");
  KillTargets(1);
  EXPECT_EQ(killingText->text, "4 / 4");
  // The mute comes with the last kill itself, while the panel and the payment wait for the delay.
  EXPECT_TRUE(stopAudio->mute());

  // The two steps bracket the delay: nothing is shown or paid at 2.9 s, and both are done at 3.1
  // s. Checking the score here would catch coins paid at the moment of the kill.
  engine.AdvanceSeconds(2.9);
  EXPECT_FALSE(winPanel->activeSelf());
  EXPECT_EQ(Score(), 0);
  engine.AdvanceSeconds(0.2);
  EXPECT_TRUE(winPanel->activeSelf());
  EXPECT_FALSE(losePanel->activeSelf());
  EXPECT_EQ(rewardOnComplete->text, "400");
  EXPECT_EQ(Score(), 400);
  EXPECT_EQ(totalCashOnComplete->text, "400");
  EXPECT_EQ(TotalKill(), 4);
  // Level 3 was also the highest unlocked one, so the unlock moves to 4. The stored career level
  // stays at 3, because winning does not select the next level.
  EXPECT_EQ(LevelUnlock(), 4);
  EXPECT_EQ(LevelCareer(), 3);
  EXPECT_TRUE(nextButton->activeSelf());
  EXPECT_TRUE(stopAudio->mute());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(LevelEnd, KillsAfterTheTotalChangeNothing) {
  Play(0, 1, 1, Career());  // two targets
  KillTargets(2);
  // Taken after the second kill, so the pending end routine is already in the count. A surplus
  // kill that started another one would raise it and could pay twice.
  const size_t routines = engine.routines().CountFor(manager);
  KillTargets(3);
  EXPECT_EQ(killingText->text, "2 / 2");
  EXPECT_EQ(manager->_kills, 2);
  EXPECT_EQ(engine.routines().CountFor(manager), routines);
  engine.AdvanceSeconds(3.1);
  // One more kill once the panel is up: the stored total stays at 2 and the 200 coins are not paid
  // again.
  KillTargets(1);
  EXPECT_EQ(TotalKill(), 2);
  EXPECT_EQ(Score(), 200);
}

TEST_F(LevelEnd, DyingShowsTheGameOverPanelAndPaysTheFixedAmount) {
  Preferences::Instance(engine.prefs()).Score(20);
  Play(0, 2, 4, Career());
  // Level 2 has three targets, so one kill leaves it unfinished and only the death can end it.
  KillTargets(1);
  KillGorilla();
  // The death watch needs a frame to notice the death, and the three seconds run from there: 2.8 s
  // is too early, 3.1 s is late enough.
  engine.Frame();
  EXPECT_EQ(CountLogged("GameOver"), 1);
  EXPECT_TRUE(manager->playerHealthBool);
  engine.AdvanceSeconds(2.8);
  EXPECT_FALSE(losePanel->activeSelf());
  engine.AdvanceSeconds(0.3);
  EXPECT_TRUE(losePanel->activeSelf());
  EXPECT_FALSE(winPanel->activeSelf());
  EXPECT_EQ(rewardOnFail->text, "50");
  // 20 coins held plus the fixed 50 make 70; the level's own 300 play no part.
  EXPECT_EQ(Score(), 70);
  EXPECT_EQ(totalCashOnFail->text, "70");
  // Kills of a lost run still count towards the total, but the selected level and the unlock stay
  // as they were.
  EXPECT_EQ(TotalKill(), 1);
  EXPECT_EQ(LevelCareer(), 2);
  EXPECT_EQ(LevelUnlock(), 4);
  // The watch runs once per visit.
  engine.AdvanceSeconds(1);
  EXPECT_EQ(CountLogged("GameOver"), 1);
}

TEST_F(LevelEnd, DyingAfterTheLastKillWithinTheDelayShowsOnlyTheWinPanel) {
  Play(0, 0, 0, Career());  // one target, 100 coins
  KillTargets(1);
  // The win is due at 3 s and the death falls at 1 s. The five seconds that follow outlast both
  // delays, so a second result would show up as the lose panel or as 150 coins.
  engine.AdvanceSeconds(1);
  KillGorilla();
  engine.AdvanceSeconds(5);
  EXPECT_TRUE(winPanel->activeSelf());
  EXPECT_FALSE(losePanel->activeSelf());
  EXPECT_EQ(Score(), 100);
  EXPECT_EQ(TotalKill(), 1);
  EXPECT_EQ(LevelUnlock(), 1);
}

TEST_F(LevelEnd, SecondRoutineStillMutesTheAudio) {
  Play(0, 0, 0, Career());
  KillTargets(1);
  engine.AdvanceSeconds(3.1);
  ASSERT_TRUE(winPanel->activeSelf());
  // Resume lifts the mute even with the win panel up. Without that, the mute check after the death
  // would pass whatever the second routine did.
  hud->Resume();
  ASSERT_FALSE(stopAudio->mute());
  KillGorilla();
  engine.Frame();
  EXPECT_TRUE(stopAudio->mute());
  // The second routine runs its full delay, yet it neither opens the lose panel nor adds the 50
  // coins to the 100 already paid.
  engine.AdvanceSeconds(3.1);
  EXPECT_FALSE(losePanel->activeSelf());
  EXPECT_EQ(Score(), 100);
}

TEST_F(LevelEnd, PauseDuringTheDelayHoldsThePanelBack) {
  Play(0, 0, 0, Career());
  KillTargets(1);
  // One of the three seconds is used up before the pause. The wait runs on scaled time, so the ten
  // seconds at scale 0 do not count and two remain: 1.9 s after resuming is too early, 2.1 s is
  // enough.
  engine.AdvanceSeconds(1);
  hud->Pause();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_TRUE(pausePanel->activeSelf());
  EXPECT_TRUE(stopAudio->mute());
  engine.AdvanceSeconds(10);
  EXPECT_FALSE(winPanel->activeSelf());

  // Drops the calls made so far, so that the list holds only what Resume asks for.
  ads->calls.clear();
  hud->Resume();
  EXPECT_EQ(ads->calls, std::vector<std::string>{"HideMediumBannerEvent"});
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_FALSE(pausePanel->activeSelf());
  EXPECT_FALSE(stopAudio->mute());
  engine.AdvanceSeconds(1.9);
  EXPECT_FALSE(winPanel->activeSelf());
  engine.AdvanceSeconds(0.2);
  EXPECT_TRUE(winPanel->activeSelf());
}

// One win: the level played, the highest unlocked level before and after it, and whether the next
// button is offered.
struct UnlockCase {
  std::int32_t level;
  std::int32_t unlockBefore;
  std::int32_t unlockAfter;
  bool nextShown;
};

class UnlockRules : public GameplayScene, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockRules, CompletingTheHighestUnlockedLevelUnlocksTheNext) {
  const UnlockCase c = GetParam();
  Play(0, c.level, c.unlockBefore, Career());
  // Level i has i + 1 targets, so this is exactly the number that completes it.
  KillTargets(c.level + 1);
  engine.AdvanceSeconds(3.1);
  ASSERT_TRUE(winPanel->activeSelf());
  EXPECT_EQ(LevelUnlock(), c.unlockAfter);
  EXPECT_EQ(nextButton->activeSelf(), c.nextShown);
  EXPECT_EQ(Score(), 100 * (c.level + 1));
  EXPECT_EQ(TotalKill(), c.level + 1);
}

// Level 3 at unlock 3 opens 4. Replaying level 1 at unlock 5 leaves 5. Level 10 is the last, so
// the unlock stays at 10 and the next button is hidden. Level 0 opens 1.
INSTANTIATE_TEST_SUITE_P(Levels, UnlockRules,
                         ::testing::Values(UnlockCase{3, 3, 4, true}, UnlockCase{1, 5, 5, true},
                                           UnlockCase{10, 10, 10, false},
                                           UnlockCase{0, 0, 1, true}));

TEST_F(LevelEnd, CoinSumsSaturateInsteadOfWrapping) {
  // Adding 100 to kMax - 10 would overflow a 32-bit sum, so the stored score and the panel text
  // must both stop at kMax.
  Preferences::Instance(engine.prefs()).Score(kMax - 10);
  Play(0, 0, 0, Career());
  KillTargets(1);
  engine.AdvanceSeconds(3.1);
  EXPECT_EQ(Score(), kMax);
  EXPECT_EQ(totalCashOnComplete->text, std::to_string(kMax));
}

TEST_F(LevelEnd, GameOverPaymentSaturates) {
  Preferences::Instance(engine.prefs()).Score(kMax - 10);
  Play(0, 0, 0, Career());
  KillGorilla();
  engine.AdvanceSeconds(3.2);
  EXPECT_EQ(Score(), kMax);
}

TEST_F(LevelEnd, CountDownFromSixtyFiveSecondsStopsAtZero) {
  Play(1, 0);
  manager->StartLevel();
  EXPECT_FALSE(timer->stop);
  EXPECT_FLOAT_EQ(timer->totalTime, 65.0f);
  // The clock drops fractions: 64.5 s left reads 01:04, and 63.5 s a second later reads 01:03.
  engine.AdvanceSeconds(0.5);
  EXPECT_EQ(clock->text, "01:04");
  engine.AdvanceSeconds(1.0);
  EXPECT_EQ(clock->text, "01:03");

  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(30);
  EXPECT_EQ(clock->text, "01:03");
  engine.time().SetTimeScale(1);

  // 70 s is more than the 63.5 s left, so the count must stop at zero and not go negative.
  engine.AdvanceSeconds(70);
  EXPECT_TRUE(timer->stop);
  EXPECT_EQ(clock->text, "00:00");
  // Running out ends nothing.
  EXPECT_FALSE(losePanel->activeSelf());
  EXPECT_FALSE(winPanel->activeSelf());
}

TEST_F(LevelEnd, CareerModeCopiesTheLevelTimeButRunsNoCountDown) {
  LevelDesc timed;
  timed.time = 90;
  Play(0, 0, 0, {timed});
  manager->StartLevel();
  EXPECT_FLOAT_EQ(manager->targetTime, 90.0f);
  // The 90 seconds reach targetTime, but the timer stays stopped and the clock text is not written
  // at all.
  EXPECT_TRUE(timer->stop);
  engine.AdvanceSeconds(1);
  EXPECT_EQ(clock->text, "");
}

}  // namespace
}  // namespace level_test
