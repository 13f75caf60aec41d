/*
 * Tests the part of the ad facade that does not depend on a network: looking it up, alternating
 * rewarded ads, the default reward and the loading overlay before an interstitial. A
 * RecordingHandler stands in for a real facade, noting the calls it gets and keeping the last
 * reward callback so that the test can pay it out itself. The overlay and the facade point at each
 * other: ShowInt switches the overlay on, and the overlay calls back for the interstitial and then
 * runs the caller's callback. Timing is checked in game time, which the tests advance by hand.
 */
#include "game/ads/handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/services.h"
#include "game/ads/loading_ads.h"
#include "game/ads/recording_handler.h"

namespace {

using silverback::FindAdFacade;
using silverback::LoadingAds;
using silverback::testing::RecordingHandler;

engine::EngineOptions FineFrames() {
  engine::EngineOptions options;
  options.frameTime = 0.01;
  return options;
}

// A facade with its loading overlay (inactive until ShowInt), in small frames so the overlay's
// tenths of a second can be told apart.
class AdFacade : public ::testing::Test {
 protected:
  // Services are installed before any object is created, then facade and overlay are linked both
  // ways. The closing frame lets the facade start before a test uses it.
  AdFacade() : engine(FineFrames()) {
    engine::InstallServices(engine);
    facade = &engine.CreateObject("AdsManager").AddComponent<RecordingHandler>();
    overlay = &engine.scenes().GetActiveScene().CreateObject("Loading", nullptr, false);
    loading = &overlay->AddComponent<LoadingAds>();
    loading->handler = facade;
    facade->Loading = overlay;
    engine.Frame();
  }

  // Runs frames until `seconds` of game time have passed since `start`.
  void RunUntil(double start, double seconds) {
    // Advances by what is left up to an absolute time, so rounding to whole frames does not add up
    // over a row of checkpoints.
    engine.AdvanceSeconds(start + seconds - engine.time().timeAsDouble());
  }

  engine::Engine engine;
  RecordingHandler* facade = nullptr;
  engine::GameObject* overlay = nullptr;
  LoadingAds* loading = nullptr;
};

TEST_F(AdFacade, LookUpFindsOnlyALiveFacade) {
  EXPECT_EQ(FindAdFacade(engine), facade);
  facade->gameObject().SetActive(false);
  EXPECT_EQ(FindAdFacade(engine), nullptr);
  facade->gameObject().SetActive(true);
  engine.Destroy(facade->gameObject());
  engine.Frame();
  EXPECT_EQ(FindAdFacade(engine), nullptr);
}

TEST_F(AdFacade, RewardedAdsAlternateEvenWhenNothingIsLoaded) {
  int rewards = 0;
  for (int i = 0; i < 4; ++i) {
    // The recorder only stores the callback; the test calls it to play the part of a watched ad.
    // The field a switches between 0 and 1 at each call, so four calls bring it back to 0.
    facade->ShowRewardedAdsBoth([&rewards] { ++rewards; });
    facade->lastDelegate();
  }
  EXPECT_EQ(facade->calls,
            (std::vector<std::string>{"ShowRewardedVideo", "ShowRewardedInterstitialAd",
                                      "ShowRewardedVideo", "ShowRewardedInterstitialAd"}));
  EXPECT_EQ(rewards, 4);
  EXPECT_EQ(facade->a, 0);

  facade->a = 2;  // neither kind
  facade->ShowRewardedAdsBoth([] {});
  EXPECT_EQ(facade->calls.size(), 4u);
  EXPECT_EQ(facade->a, 2);
}

TEST_F(AdFacade, ShowRewardVideoPaysTheDefaultReward) {
  facade->ShowRewardVideo();
  ASSERT_EQ(facade->calls, std::vector<std::string>{"ShowRewardedVideo"});
  EXPECT_FALSE(engine.log().Contains("RewardGiven"));
  facade->lastDelegate();
  EXPECT_TRUE(engine.log().Contains("RewardGiven"));

  // A reward that arrives after the facade is gone is dropped.
  facade->ShowRewardVideo();
  // Copied out first, because the recorder holding it is destroyed with its object on the next
  // lines.
  silverback::RewardUserDelegate late = facade->lastDelegate;
  engine.Destroy(facade->gameObject());
  engine.Frame();
  engine.log().Clear();
  late();
  EXPECT_FALSE(engine.log().Contains("RewardGiven"));
}

class LoadingOverlay : public AdFacade, public ::testing::WithParamInterface<bool> {};

// Interstitial at 0.2 s, the callback at 0.3 s; the overlay closes at 0.3 s when time scaled,
// else at 0.4 s.
TEST_P(LoadingOverlay, AsksForTheInterstitialThenNotifiesAndCloses) {
  // The checkpoints lie 0.03 s on either side of the expected moments, three frames of 0.01 s, so
  // a frame of rounding cannot change the outcome.
  const bool isTimeScaled = GetParam();
  struct Checkpoint {
    double at;
    int interstitials;
    int notified;
    bool active;
  };
  const Checkpoint checkpoints[] = {
      {0.17, 0, 0, true},          {0.23, 1, 0, true},          {0.27, 1, 0, true},
      {0.33, 1, 1, !isTimeScaled}, {0.37, 1, 1, !isTimeScaled}, {0.43, 1, 1, false},
      {1.00, 1, 1, false},
  };
  int notified = 0;
  const double start = engine.time().timeAsDouble();
  facade->ShowInt([&notified] { ++notified; }, isTimeScaled);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(loading->IsTimeScaled, isTimeScaled);
  for (const Checkpoint& c : checkpoints) {
    SCOPED_TRACE(c.at);
    RunUntil(start, c.at);
    EXPECT_EQ(facade->Count("ShowInterstitialAd"), c.interstitials);
    EXPECT_EQ(notified, c.notified);
    EXPECT_EQ(overlay->activeSelf(), c.active);
  }
}

INSTANTIATE_TEST_SUITE_P(BothClosings, LoadingOverlay, ::testing::Bool());

TEST_F(AdFacade, ShowIntWhileShowingReplacesTheCallbackWithoutRestarting) {
  std::vector<std::string> ran;
  facade->ShowInt([&ran] { ran.push_back("first"); }, true);
  engine.AdvanceSeconds(0.1);
  facade->ShowInt([&ran] { ran.push_back("second"); }, true);
  // This is 0.35 s after the first call, past the closing at 0.3 s. Had the second call restarted
  // the overlay, it would still be open until 0.4 s.
  engine.AdvanceSeconds(0.25);
  EXPECT_FALSE(overlay->activeSelf());  // closed on the first activation's time
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  EXPECT_EQ(facade->Count("ShowInterstitialAd"), 1);

  // The callback is kept: showing the overlay again without ShowInt runs it again.
  overlay->SetActive(true);
  engine.AdvanceSeconds(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"}));
  EXPECT_EQ(facade->Count("ShowInterstitialAd"), 2);
}

TEST_F(AdFacade, PausedOverlayWaitsForTimeToRunAgain) {
  int notified = 0;
  facade->ShowInt([&notified] { ++notified; }, false);
  // With the time scale at 0 the overlay's waits stand still, so two seconds of frames bring
  // neither interstitial nor callback. Once time runs again, 0.5 s is enough for the closing at
  // 0.4 s.
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(2);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(facade->calls.empty());
  EXPECT_EQ(notified, 0);

  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(0.5);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(facade->Count("ShowInterstitialAd"), 1);
  EXPECT_EQ(notified, 1);
}

}  // namespace
