// Rewarded videos (first network, second network as fallback) and the rewarded interstitial:
// how the caller's reward callback is paid on every path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ad_rig.h"
#include "kits/ads/mobile/rewarded_ad.h"

namespace {

using silverback::AdmobAdsManager;
using silverback::AdsLoadingStatus;
using silverback::testing::AdRig;
using silverback::testing::CountOf;
using silverback::testing::NetworkSettings;
using Strings = std::vector<std::string>;

// The start-up load has already filled the video, and closing it both pays the caller and asks for
// the next one, unlike the interstitial, which waits for a request.
TEST(AdRewardedVideo, FirstNetworkPaysTheRewardAndLoadsTheNextVideo) {
  AdRig rig(NetworkSettings(R"("rv": {"showSeconds": 1})"));
  AdmobAdsManager& manager = rig.StartManager();
  ASSERT_TRUE(manager.IsRewardedAdReady());
  EXPECT_TRUE(AdmobAdsManager::RewardVideo_Vantor(rig.engine).empty());
  rig.TakeEvents();
  rig.TakeLog();

  int rewards = 0;
  const kits::ads::RewardedAd* shownAd = manager.rewardBasedVideo.get();
  manager.ShowRewardedVideo([&rewards] { ++rewards; });
  rig.Frames(1);
  // Showing uses the ad up at once, while the reward waits for the close.
  EXPECT_EQ(AdmobAdsManager::rAdStatus(rig.engine), AdsLoadingStatus::NotLoaded);
  EXPECT_EQ(rewards, 0);
  // With the frame above this makes sixty, the one second set in showSeconds.
  rig.Frames(59);  // to the frame the video closes in
  EXPECT_EQ(rewards, 1);
  // The last event is the manager's own request for the next video, sent in the same frame as the
  // close.
  EXPECT_EQ(rig.TakeEvents(), (Strings{"Admob_rAd_ShowCall_H_Ecpm", "Admob_rAd_WillDisplay_H_Ecpm",
                                       "Admob_rAd_Displayed_H_Ecpm", "Admob_rAd_Closed_H_Ecpm",
                                       "Admob_rAd_LoadRequest_H_Ecpm"}));
  const Strings log = rig.TakeLog();
  EXPECT_EQ(CountOf(log, "GR >> give reward to user after watching rAd_H_Ecpm"), 1);
  EXPECT_EQ(CountOf(log, "GR >> Admob:rad:Closed_H_Ecpm"), 1);
  EXPECT_NE(manager.rewardBasedVideo.get(), shownAd);
  EXPECT_EQ(AdmobAdsManager::rAdStatus(rig.engine), AdsLoadingStatus::Loading);
  rig.Frames(1);
  EXPECT_EQ(rig.TakeEvents(), Strings{"Admob_rAd_Loaded_H_Ecpm"});
  EXPECT_TRUE(manager.IsRewardedAdReady());
  EXPECT_EQ(rewards, 1);
}

TEST(AdRewardedVideo, NoInventoryFallsBackAndTheSecondNetworkPaysACompletedShow) {
  AdRig rig(NetworkSettings(R"("rv": {"fill": "no-inventory"})", R"("v-rv": {"showSeconds": 1})"));
  AdmobAdsManager& manager = rig.StartManager();
  // The video is loaded during StartManager, so the failure is already in the start-up events.
  EXPECT_EQ(CountOf(rig.TakeEvents(), "Admob_rAd_NoInventery_H_Ecpm"), 1);
  EXPECT_EQ(
      CountOf(rig.TakeLog(), "GR >> Admob:rad:NoInventory_H_Ecpm :: Code: 3, Message: No fill."),
      1);
  EXPECT_FALSE(AdmobAdsManager::RewardVideo_High_Ecpm(rig.engine));
  EXPECT_TRUE(AdmobAdsManager::VantorRewarded(rig.engine));
  // The fallback is loaded without a listener, so nothing reports that it has loaded.
  EXPECT_EQ(AdmobAdsManager::rAdStatus(rig.engine), AdsLoadingStatus::NoInventory);
  // Asked of the network itself, since the manager's status still reads NoInventory.
  ASSERT_TRUE(rig.second->isLoaded("v-rv"));

  int rewards = 0;
  manager.ShowRewardedVideo([&rewards] { ++rewards; });
  rig.Frames(2);
  EXPECT_EQ(rig.second->Placeholders().size(), 1u);
  EXPECT_EQ(rewards, 0);
  // Two frames plus these 59 make 61, one more than the sixty that its second on the screen takes.
  rig.Frames(59);  // to the frame the show completes in
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(rig.TakeLog(), (Strings{"Vantor Ads Rewarded Ad Completed", "Ad_completed"}));
  EXPECT_TRUE(AdmobAdsManager::RewardVideo_High_Ecpm(rig.engine));
  EXPECT_FALSE(AdmobAdsManager::VantorRewarded(rig.engine));

  // The second network loads the next video, this time reporting back, which takes the kind
  // to the second network again.
  rig.Frames(1);
  EXPECT_EQ(rig.TakeLog(), Strings{"Enter1"});
  EXPECT_EQ(AdmobAdsManager::rAdStatus(rig.engine), AdsLoadingStatus::Loaded);
  EXPECT_TRUE(AdmobAdsManager::VantorRewarded(rig.engine));
  EXPECT_EQ(rewards, 1);
}

TEST(AdRewardedVideo, SecondNetworkPaysOnlyACompletedShow) {
  for (const char* outcome : {"skipped", "undetermined"}) {
    SCOPED_TRACE(outcome);
    // For the first outcome this gives "v-rv": {"show": "skipped"}; the outcome sits in the
    // middle, so the string is joined rather than written as one raw literal.
    AdRig rig(NetworkSettings(R"("rv": {"fill": "no-inventory"})",
                              std::string(R"("v-rv": {"show": ")") + outcome + "\"}"));
    AdmobAdsManager& manager = rig.StartManager();
    rig.TakeLog();
    int rewards = 0;
    manager.ShowRewardedVideo([&rewards] { ++rewards; });
    // A default show is short enough to end within five frames, so the missing reward comes from
    // the outcome and not from a show still running.
    rig.Frames(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(rig.TakeLog().empty());
    // Neither outcome moves the flag: the kind stays with the second network, where a completed or
    // failed show would hand it back.
    EXPECT_TRUE(AdmobAdsManager::VantorRewarded(rig.engine));
  }
}

TEST(AdRewardedVideo, SecondNetworkShowFailureReturnsToTheFirstNetwork) {
  AdRig rig(NetworkSettings(R"("rv": {"fill": "no-inventory"})",
                            R"("v-rv": {"show": "failed",
                                        "showError": {"code": "VideoPlayerError", "message": "No codec"}})"));
  AdmobAdsManager& manager = rig.StartManager();
  rig.TakeLog();
  int rewards = 0;
  manager.ShowRewardedVideo([&rewards] { ++rewards; });
  rig.Frames(2);
  EXPECT_EQ(rig.TakeLog(), Strings{"Error showing Ad Unit v-rv: VideoPlayerError - No codec"});
  // A failed show gives the kind back to the first network as a completed one does, but leaves the
  // caller unpaid.
  EXPECT_EQ(AdmobAdsManager::rAdStatus(rig.engine), AdsLoadingStatus::NotLoaded);
  EXPECT_TRUE(AdmobAdsManager::RewardVideo_High_Ecpm(rig.engine));
  EXPECT_EQ(rewards, 0);
}

// A show request replaces the stored callback even when it shows nothing, so the reward of an
// earlier show that is still on the screen goes to the newer caller.
TEST(AdRewardedVideo, EachShowRequestReplacesTheRewardCallback) {
  AdRig rig(NetworkSettings(R"("rv": {"showSeconds": 1})"));
  AdmobAdsManager& manager = rig.StartManager();
  int first = 0;
  int second = 0;
  manager.ShowRewardedVideo([&first] { ++first; });
  // Ten of the video's sixty frames, so it is still up when the second request comes.
  rig.Frames(10);
  // The ad on the screen no longer counts as ready; with nothing else loaded, the second request
  // can only store its callback.
  ASSERT_FALSE(manager.IsRewardedAdReady());
  manager.ShowRewardedVideo([&second] { ++second; });
  rig.Frames(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Paying doesn't clear the stored callback; it is still set after the reward has gone out.
  EXPECT_TRUE(static_cast<bool>(AdmobAdsManager::NotifyReward(rig.engine)));
}

TEST(AdRewardedInterstitial, DismissalPaysTheRewardEvenWhenClosedEarly) {
  // A show of "skipped" stands for closing early; the paid value of 2500 micros is 0.0025 euros,
  // and the log only notes that it came, without the amount.
  AdRig rig(NetworkSettings(R"("ri": {"show": "skipped", "showSeconds": 1,
                                      "paid": {"valueMicros": 2500, "currencyCode": "EUR"}})"));
  AdmobAdsManager& manager = rig.StartManager();
  ASSERT_TRUE(manager.IsRewardedInterstitialAdReady());
  rig.TakeEvents();
  rig.TakeLog();

  int rewards = 0;
  manager.ShowRewardedInterstitialAd([&rewards] { ++rewards; });
  rig.Frames(1);
  // The "give reward" line is written while the ad is still up, so it doesn't mean the caller has
  // been paid: the counter is 0 here and moves on dismissal.
  EXPECT_EQ(rig.TakeLog(),
            (Strings{"GR >> Admob_riAd_ShowCall_H_Ecpm", "Rewarded interstitial ad has presented.",
                     "Rewarded interstitial ad has received a paid event.",
                     "GR >> Admob_riAd_Displayed_H_Ecpm",
                     "GG >> give reward to user after watching riAd_H_Ecpm"}));
  EXPECT_EQ(AdmobAdsManager::riAdStatus(rig.engine), AdsLoadingStatus::NotLoaded);
  EXPECT_EQ(rewards, 0);
  rig.Frames(60);
  EXPECT_EQ(rewards, 1);
  // Dismissal, close and next request fall in this order, the request coming without a call from
  // the test.
  EXPECT_EQ(rig.TakeLog(),
            (Strings{"Rewarded interstitial ad has dismissed presentation.",
                     "GR >> Admob_riAd_Closed_H_Ecpm", "GR >> Admob_riAd_LoadRequest_H_Ecpm"}));
  EXPECT_EQ(rig.TakeEvents(),
            (Strings{"Admob_riAd_ShowCall_H_Ecpm", "Admob_riAd_Displayed_H_Ecpm",
                     "Admob_riAd_Closed_H_Ecpm", "Admob_riAd_LoadRequest_H_Ecpm"}));
  rig.Frames(1);
  EXPECT_TRUE(manager.IsRewardedInterstitialAdReady());
  EXPECT_EQ(rewards, 1);
}

TEST(AdRewardedInterstitial, LoadFailureIsReportedAndNotRetried) {
  AdRig rig(NetworkSettings(R"("ri": {"fill": "no-inventory"})"));
  AdmobAdsManager& manager = rig.StartManager();
  const Strings log = rig.TakeLog();
  // One failure, two lines: the first carries the bare reason, the second the code and message as
  // well.
  EXPECT_EQ(CountOf(log, "Failed to load the ad. (reason: No fill.)"), 1);
  EXPECT_EQ(CountOf(log, "GR >> Admob:riad:NoInventory_H_Ecpm :: Code: 3, Message: No fill."), 1);
  EXPECT_EQ(CountOf(rig.TakeEvents(), "Admob_riAd_NoInventery_H_Ecpm"), 1);
  EXPECT_EQ(AdmobAdsManager::riAdStatus(rig.engine), AdsLoadingStatus::NoInventory);
  EXPECT_FALSE(manager.IsRewardedInterstitialAdReady());
  rig.Frames(30);
  EXPECT_TRUE(rig.TakeEvents().empty());

  int rewards = 0;
  manager.ShowRewardedInterstitialAd([&rewards] { ++rewards; });
  rig.Frames(5);
  // The show call is reported even with no ad ready, so this event counts requests, not ads shown.
  EXPECT_EQ(rig.TakeEvents(), Strings{"Admob_riAd_ShowCall_H_Ecpm"});
  EXPECT_EQ(rewards, 0);
}

// A presentation that fails uses the ad up: the kind reads as not ready and can load again.
TEST(AdRewardedInterstitial, FailedPresentationLoadsTheNextAdAtOnce) {
  // The show list is used in order: the first presentation fails, the one after it completes.
  AdRig rig(NetworkSettings(R"("ri": {"show": ["failed", "completed"]})"));
  AdmobAdsManager& manager = rig.StartManager();
  int rewards = 0;
  manager.ShowRewardedInterstitialAd([&rewards] { ++rewards; });
  // Taken after the call, so that its ShowCall event and line are gone and what remains is the
  // failure's.
  rig.TakeLog();
  rig.TakeEvents();
  rig.Frames(1);
  EXPECT_EQ(rig.TakeLog(),
            (Strings{"GR >> Admob:riad:FailedToShow:HCPM", "GR >> Admob_riAd_LoadRequest_H_Ecpm"}));
  EXPECT_EQ(rig.TakeEvents(), Strings{"Admob_riAd_LoadRequest_H_Ecpm"});
  // The replacement is requested in the same frame update as the failure, so the status already
  // reads Loading.
  EXPECT_EQ(AdmobAdsManager::riAdStatus(rig.engine), AdsLoadingStatus::Loading);
  EXPECT_FALSE(manager.IsRewardedInterstitialAdReady());
  EXPECT_EQ(rewards, 0);

  // Nobody asks again: the next ad is there all the same, and its show pays.
  rig.Frames(1);
  ASSERT_TRUE(manager.IsRewardedInterstitialAdReady());
  EXPECT_EQ(AdmobAdsManager::riAdStatus(rig.engine), AdsLoadingStatus::Loaded);
  manager.ShowRewardedInterstitialAd([&rewards] { ++rewards; });
  rig.Frames(2);
  // Both callbacks raise the same counter, so 1 also proves that the failed show didn't pay late.
  EXPECT_EQ(rewards, 1);
}

// The facade's alternation reaches both rewarded kinds, and each pays its caller.
TEST(AdRewarded, BothKindsInTurnPayTheirCallers) {
  AdRig rig;
  AdmobAdsManager& manager = rig.StartManager();
  Strings paid;
  for (const char* caller : {"video", "interstitial", "video again"}) {
    // The name is captured by value because the callback runs in a later frame, not inside this
    // call.
    manager.ShowRewardedAdsBoth([&paid, caller] { paid.push_back(caller); });
    // Three frames let a default show open, close and load its successor, so each kind is ready
    // when its turn comes round.
    rig.Frames(3);
  }
  EXPECT_EQ(paid, (Strings{"video", "interstitial", "video again"}));
  const Strings events = rig.TakeEvents();
  EXPECT_EQ(CountOf(events, "Admob_rAd_Closed_H_Ecpm"), 2);
  EXPECT_EQ(CountOf(events, "Admob_riAd_Closed_H_Ecpm"), 1);

  // The facade's own reward only writes its line.
  rig.TakeLog();
  manager.ShowRewardVideo();  // the rewarded interstitial's turn
  rig.Frames(3);
  EXPECT_EQ(CountOf(rig.TakeLog(), "RewardGiven"), 1);
}

}  // namespace
