// The HUD's controls: leaving the level, the health offer and the rewards; the coin display.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "engine/settings/settings_store.h"
#include "game/level/user_cash_text.h"
#include "game/progress/preferences.h"
#include "gameplay_scene.h"

namespace level_test {
namespace {

using silverback::Preferences;

using Hud = GameplayScene;

// Both values are spoiled before Play, which creates the HUD. The default of -1 tells a stored 0
// from a key that is missing.
TEST_F(Hud, CreationResetsTimeScaleAndShowOnce) {
  engine.prefs().SetInt("showOnce", 4);
  engine.time().SetTimeScale(0);
  Play(0, 0);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_EQ(engine.prefs().GetInt("showOnce", -1), 0);
  EXPECT_EQ(silverback::UIManager::instance(engine).get(), hud);
}

// Pause is called again before Menu because Restart has already set the scale back to 1. Without
// it the second check would pass whatever Menu did.
TEST_F(Hud, LeavingTheLevelResetsTheTimeScaleFirst) {
  Play(0, 4, 4, std::vector<LevelDesc>(6));

  hud->Pause();
  hud->Restart();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_TRUE(loadingPanel->activeSelf());
  EXPECT_TRUE(restartSound->isPlaying());

  hud->Pause();
  hud->Menu();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_EQ(engine.prefs().GetInt("showAds"), 5);
  EXPECT_TRUE(menuLoadingPanel->activeSelf());
}

// Six levels are built so that raising 4 to 5 still lands on an existing one.
TEST_F(Hud, NextLevelRaisesTheCareerLevelOnlyInCareerMode) {
  Play(0, 4, 4, std::vector<LevelDesc>(6));
  hud->NextLevel();
  EXPECT_EQ(LevelCareer(), 5);
  EXPECT_TRUE(loadingPanel->activeSelf());
  EXPECT_TRUE(Logged("Ad Shown<<<<<<<<<<<<<<<<<<"));

  // Hidden by hand, so that the second call can be seen not to show it again.
  loadingPanel->SetActive(false);
  Preferences::Instance(engine.prefs()).Mode(2);
  hud->NextLevel();
  EXPECT_EQ(LevelCareer(), 5);
  EXPECT_FALSE(loadingPanel->activeSelf());
  // The ad is logged in either mode, once for each call. Only the level and the loading panel
  // depend on the mode.
  EXPECT_EQ(CountLogged("Ad Shown<<<<<<<<<<<<<<<<<<"), 2);
}

// Saying no leaves showOnce at 0, and the offer can be shown again in the same visit. Saying yes
// sets it to 1. Either answer lets time run on.
TEST_F(Hud, HealthOfferPausesUntilAnswered) {
  Play(0, 0);
  hud->ShowHealthPanel();
  EXPECT_TRUE(Logged("powerup panel call"));
  EXPECT_TRUE(healthUpPanel->activeSelf());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
  hud->HealthUpNo();
  EXPECT_FALSE(healthUpPanel->activeSelf());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_EQ(engine.prefs().GetInt("showOnce"), 0);

  hud->ShowHealthPanel();
  hud->HealthUpYes();
  EXPECT_FALSE(healthUpPanel->activeSelf());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_EQ(engine.prefs().GetInt("showOnce"), 1);
}

// The same callback ends both kinds of video, and isHealth, set by whichever reward was asked for
// last, decides what it does.
TEST_F(Hud, RewardedVideoCompletionRunsTheChosenReward) {
  Play(0, 0);
  hud->DoubleReward();
  hud->onRewardedVideoCompleted();
  EXPECT_FALSE(hud->isHealth);
  EXPECT_EQ(engine.prefs().GetInt("showOnce"), 0);
  EXPECT_EQ(Score(), 0);  // the coins are doubled by their own control

  hud->HealthReward();
  EXPECT_TRUE(hud->isHealth);
  // The panel is opened first so that the check below can see the reward close it.
  hud->ShowHealthPanel();
  hud->onRewardedVideoCompleted();
  EXPECT_EQ(engine.prefs().GetInt("showOnce"), 1);
  EXPECT_FALSE(healthUpPanel->activeSelf());
}

// The amount doubles first and is then added to the balance. It starts at 50: the first use makes
// it 100 and the balance 10 + 100 = 110, the second makes it 200 and the balance 110 + 200 = 310.
TEST_F(Hud, DoubleCoinsDoublesAgainAtEachUse) {
  Preferences::Instance(engine.prefs()).Score(10);
  Play(0, 0);
  hud->doubleCoinsFun();
  EXPECT_EQ(hud->temp, 100);
  EXPECT_EQ(rewardOnComplete->text, "100");
  EXPECT_EQ(Score(), 110);
  EXPECT_EQ(totalCashOnComplete->text, "110");
  hud->doubleCoinsFun();
  EXPECT_EQ(hud->temp, 200);
  EXPECT_EQ(Score(), 310);
}

TEST_F(Hud, DoubleCoinsSaturatesTheDoubledAmountAndTheBalance) {
  Preferences::Instance(engine.prefs()).Score(5);
  Build();
  // This is 1073741824, the smallest amount whose double, 2147483648, no longer fits in 32 bits.
  // The balance of 5 would overflow as well when the capped amount is added. It is set between
  // Build and Start, before the HUD starts.
  hud->temp = std::numeric_limits<std::int32_t>::max() / 2 + 1;
  Start();
  hud->doubleCoinsFun();
  EXPECT_EQ(hud->temp, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Score(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(Hud, MediKitRewardAddsOneOrTwoAndHidesItsPanel) {
  Play(0, 0);
  // The amount is drawn at random, so the case collects what 20 rewards added and expects to have
  // seen both 1 and 2 and nothing else.
  std::set<std::int32_t> drawn;
  for (int i = 0; i < 20; ++i) {
    medikitPanel->SetActive(true);
    // Switched off in each round, as otherwise the check that the reward enables it would hold
    // from the round before.
    medikitAnimator->SetEnabled(false);
    const std::int32_t before = MediKit();
    hud->RewardMediKit();
    drawn.insert(MediKit() - before);
    EXPECT_TRUE(medikitAnimator->enabled());
    EXPECT_TRUE(medikitPanel->activeSelf());
    // Just past the one second for which the panel stays up.
    engine.AdvanceSeconds(1.05);
    EXPECT_FALSE(medikitPanel->activeSelf());
  }
  EXPECT_EQ(drawn, (std::set<std::int32_t>{1, 2}));
}

TEST_F(Hud, NoAdFacadeSkipsTheBannerCalls) {
  SetProgress(0, 0);
  // The false leaves the ad facade out of the scene. Start, Pause and Resume must then still do
  // the rest of their work.
  Build(std::vector<LevelDesc>(1), false);
  Start();
  hud->Pause();
  hud->Resume();
  EXPECT_TRUE(levels[0].object->activeSelf());
  EXPECT_FALSE(pausePanel->activeSelf());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(Hud, CoinDisplayShowsTheBalanceOfTheMomentItIsEnabled) {
  Preferences::Instance(engine.prefs()).Score(250);
  // Created inactive so that UserCash can be set before the component is first enabled, which is
  // when it writes the balance.
  engine::GameObject& display = Object("Coins", nullptr, false);
  auto& text = display.AddComponent<engine::Text>();
  auto& cash = display.AddComponent<silverback::UserCashText>();
  cash.UserCash = &text;
  display.SetActive(true);
  EXPECT_EQ(text.text, "250");
  engine.Frame();
  EXPECT_EQ(silverback::UserCashText::instance(engine).get(), &cash);

  // A change of the balance is not followed while the display stays enabled: it keeps showing 250
  // after 300 is stored, until it is switched off and on.
  Preferences::Instance(engine.prefs()).Score(300);
  engine.Frame();
  EXPECT_EQ(text.text, "250");
  display.SetActive(false);
  display.SetActive(true);
  EXPECT_EQ(text.text, "300");
}

}  // namespace
}  // namespace level_test
