// The ad manager's start-up, its hand-over of network events to the main thread, offline loads
// and its diagnostic lines.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ad_rig.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "kits/ads/mobile/banner_view.h"
#include "kits/ads/mobile/interstitial_ad.h"

namespace {

using silverback::AdmobAdsManager;
using silverback::AdsLoadingStatus;
using silverback::testing::AdRig;
using silverback::testing::CountOf;
using silverback::testing::NetworkSettings;
using Strings = std::vector<std::string>;

// The inside of the adapters array, without its brackets, which NetworkSettings adds. The second
// entry is there to draw the not-ready line; one ready adapter with a known name is enough to
// start the ads.
constexpr const char* kTwoAdapters = R"({"className": "MobileAds", "state": "ready",
                                         "description": "Simulated"},
                                        {"className": "SlowAdapter", "state": "not-ready",
                                         "description": "Timed out"})";

TEST(AdManagerStart, InitialisesBothNetworksAndLoadsEveryKindButTheInterstitial) {
  AdRig rig(NetworkSettings("", "", kTwoAdapters));
  AdmobAdsManager& manager = rig.CreateManager();
  // Four frames cover initialisation, the requests and their answers.
  rig.Frames(4);

  // Some steps have no event: the small banners only write log lines, and the rewarded
  // interstitial's successful load shows in its status alone, checked below.
  EXPECT_EQ(rig.TakeEvents(),
            (Strings{"AdmobInitializing", "AdmobInitialized", "Admob_MB_LoadRequest_M_Ecpm",
                     "Admob_riAd_LoadRequest_H_Ecpm", "Admob_rAd_LoadRequest_H_Ecpm",
                     "Vantor_Ads_initialization_complete", "Admob_MB_Loaded_M_Ecpm",
                     "Admob_rAd_Loaded_H_Ecpm"}));
  EXPECT_EQ(rig.TakeLog(),
            (Strings{"GR >> AdmobInitializing", "GR >> AdmobInitialized", "FirstSmallBanner_M_Ecpm",
                     "SecondSmallBanner_M_Ecpm", "GR >> Admob_MB_LoadRequest_M_Ecpm",
                     "GR >> Admob_riAd_LoadRequest_H_Ecpm", "GR >> Admob_rAd_LoadRequest_H_Ecpm",
                     "GR >> Adapter: Timed out not ready.Name=SlowAdapter",
                     "GR >> Vantor_Ads_initialization_complete",
                     "GR >> FirstSmallBanner_M_Loaded_Ecpm", "GR >> 2ndSmallBanner_M_Loaded_Ecpm",
                     "GR >> Admob_MB_Loaded_M_Ecpm", "GR >> Admob_rAd_Loaded_H_Ecpm"}));

  EXPECT_TRUE(manager.isAdmobInitialized);
  EXPECT_EQ(AdmobAdsManager::smallBannerStatus(rig.engine), AdsLoadingStatus::Loaded);
  EXPECT_EQ(AdmobAdsManager::small2ndBannerStatus(rig.engine), AdsLoadingStatus::Loaded);
  EXPECT_EQ(AdmobAdsManager::mediumBannerStatus(rig.engine), AdsLoadingStatus::Loaded);
  EXPECT_EQ(AdmobAdsManager::rAdStatus(rig.engine), AdsLoadingStatus::Loaded);
  EXPECT_EQ(AdmobAdsManager::riAdStatus(rig.engine), AdsLoadingStatus::Loaded);
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::NotLoaded);
  EXPECT_TRUE(manager.IsRewardedInterstitialAdReady());
  EXPECT_FALSE(manager.IsInterstitialAdReady());
  // Banners are created hidden; only a show puts them on the screen.
  EXPECT_TRUE(rig.Shown().empty());

  EXPECT_EQ(rig.engine.Service<engine::Application>().sleepTimeout(),
            engine::SleepTimeout::NeverSleep);
  // The manager's object was created in the active scene and has moved to the one that outlives
  // scene changes.
  EXPECT_EQ(&manager.gameObject().scene(), &rig.engine.scenes().dontDestroyOnLoad());
  // The rig gives the platform record plain ids and the test record ids starting with "test-", so
  // a plain id shows which record was taken.
  EXPECT_EQ(manager.ADMOB_ID.Intersitial, "int");
  EXPECT_TRUE(rig.second->isInitialized());
  EXPECT_FALSE(rig.second->testMode());
}

TEST(AdManagerStart, TestModeTakesEveryUnitFromTheTestRecord) {
  AdRig rig;
  AdmobAdsManager& manager = rig.CreateManager(false, true);
  rig.Frames(4);
  EXPECT_EQ(manager.ADMOB_ID.VantorId, "test-game");
  // The interstitial object exists before a load is asked for, so its unit id can be read at once;
  // the banner objects come from the start-up loads.
  EXPECT_EQ(manager.Interstitial_High_Ecpm->adUnitId(), "test-int");
  EXPECT_EQ(manager.SmallBanner_L_Medium_Ecpm->adUnitId(), "test-b1-m");
  EXPECT_EQ(manager.MediumBannerMediumEcpm->adUnitId(), "test-mb-m");
  EXPECT_TRUE(rig.second->testMode());
  // The banner is also shown, to see the test id reach the network itself.
  manager.Show_SmallBanner1();
  ASSERT_NE(rig.ShownUnit("test-b1-m"), nullptr);
}

TEST(AdManagerStart, OnlyTheKnownAdapterNamesStartTheAds) {
  struct Case {
    const char* adapters;
    bool initialised;
  };
  // The second name only contains MobileAds and still counts; the third is ready but unknown, and
  // the fourth is known but not ready.
  const std::vector<Case> cases{
      {R"({"className": "ExampleClass", "state": "ready"})", true},
      {R"({"className": "com.example.MobileAdsAdapter", "state": "ready"})", true},
      {R"({"className": "OtherNetwork", "state": "ready"})", false},
      {R"({"className": "MobileAds", "state": "not-ready", "description": "Down"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapters);
    AdRig rig(NetworkSettings("", "", c.adapters));
    AdmobAdsManager& manager = rig.CreateManager();
    rig.Frames(4);
    EXPECT_EQ(manager.isAdmobInitialized, c.initialised);
    // The medium banner, loaded at start-up, stands in for the start-up loads as a whole.
    EXPECT_EQ(AdmobAdsManager::mediumBannerStatus(rig.engine) == AdsLoadingStatus::Loaded,
              c.initialised);
    const Strings events = rig.TakeEvents();
    // The event follows the adapter's readiness, not its name: OtherNetwork sends it and still
    // leaves isAdmobInitialized false.
    EXPECT_EQ(CountOf(events, "AdmobInitialized"),
              std::string(c.adapters).find("not-ready") == std::string::npos ? 1 : 0);
    // Without a start, interstitial loads do nothing.
    manager.LoadInterstitialAd();
    EXPECT_EQ(CountOf(rig.TakeEvents(), "Admob_iAd_LoadRequest_H_Ecpm"), c.initialised ? 1 : 0);
  }
}

TEST(AdManagerStart, SecondNetworkFailureIsOnlyLogged) {
  // Written out in full because NetworkSettings has no argument for the second network's
  // initialization.
  AdRig rig(R"({"mobileAds": {}, "vantor": {"initialization": "failed",
                "initializationError": {"code": "AdBlockerDetected", "message": "Blocked"}}})");
  rig.CreateManager();
  rig.Frames(3);
  const Strings log = rig.TakeLog();
  EXPECT_EQ(CountOf(log, "Vantor Ads Initialization Failed: AdBlockerDetected - Blocked"), 1);
  EXPECT_EQ(CountOf(rig.TakeEvents(), "Vantor_Ads_initialization_complete"), 0);
}

// The network delivers on its own thread; the manager's state changes only when the dispatcher
// runs the handed-over work on the main thread, in the frame update after.
TEST(AdManagerStart, NetworkEventsTakeEffectOnTheMainThreadInTheNextFrameUpdate) {
  AdRig rig;
  AdmobAdsManager& manager = rig.StartManager();
  rig.TakeEvents();
  // The handler below runs on the network's thread while the test reads the list on its own, so
  // both take this lock.
  std::mutex mutex;
  std::vector<std::thread::id> deliveredOn;
  // Added beside the manager's own handler; it notes the delivering thread and touches no manager
  // state.
  manager.Interstitial_High_Ecpm->OnAdLoaded += [&] {
    std::lock_guard lock(mutex);
    deliveredOn.push_back(std::this_thread::get_id());
  };
  manager.LoadInterstitialAd();
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::Loading);

  // Called by hand, without the rest of a frame: the delivery happens but the dispatcher doesn't
  // run, which leaves the gap that the next checks look at.
  rig.first->EarlyUpdate();  // the network delivers what is due, as at the start of a frame
  {
    std::lock_guard lock(mutex);
    ASSERT_EQ(deliveredOn.size(), 1u);
    EXPECT_NE(deliveredOn[0], std::this_thread::get_id());
  }
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::Loading);
  // The one item is the manager's handed-over work; the test's handler ran directly and queued
  // nothing.
  EXPECT_EQ(rig.first->dispatcher().pendingCount(), 1u);

  rig.Frames(1);
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::Loaded);
  EXPECT_EQ(rig.TakeEvents(), (Strings{"Admob_iAd_LoadRequest_H_Ecpm", "Admob_iAd_Loaded_H_Ecpm"}));
}

TEST(AdManagerStart, OfflineEveryLoadReturnsWithoutTrying) {
  AdRig rig;
  // Set before the start, so that the loads made at start-up are refused as well.
  rig.SetOnline(false);
  AdmobAdsManager& manager = rig.StartManager();
  // Both networks still initialise offline; the missing load requests are the point.
  EXPECT_EQ(rig.TakeEvents(), (Strings{"AdmobInitializing", "AdmobInitialized",
                                       "Vantor_Ads_initialization_complete"}));
  const std::vector<std::pair<const char*, std::function<void()>>> loads{
      {"LoadInterstitialAd", [&] { manager.LoadInterstitialAd(); }},
      {"Load_SmallBanner1", [&] { manager.Load_SmallBanner1(); }},
      {"Load_SmallBanner2", [&] { manager.Load_SmallBanner2(); }},
      {"LoadMediumBanner", [&] { manager.LoadMediumBanner(); }},
      {"LoadRewardedVideo", [&] { manager.LoadRewardedVideo(); }},
      {"LoadRewardedInterstitial", [&] { manager.LoadRewardedInterstitial(); }},
  };
  for (const auto& [name, load] : loads) {
    SCOPED_TRACE(name);
    load();
    // Time for a late answer, in case a load did go out.
    rig.Frames(2);
    EXPECT_TRUE(rig.TakeEvents().empty());
  }
  for (AdsLoadingStatus status :
       {AdmobAdsManager::iAdStatus(rig.engine), AdmobAdsManager::smallBannerStatus(rig.engine),
        AdmobAdsManager::small2ndBannerStatus(rig.engine),
        AdmobAdsManager::mediumBannerStatus(rig.engine), AdmobAdsManager::rAdStatus(rig.engine),
        AdmobAdsManager::riAdStatus(rig.engine)})
    EXPECT_EQ(status, AdsLoadingStatus::NotLoaded);
  // A refused load makes no banner object and adds no fallback entry, so nothing is left over to
  // fire once online again.
  EXPECT_EQ(manager.SmallBanner_L_Medium_Ecpm, nullptr);
  EXPECT_TRUE(AdmobAdsManager::Int_Vantor(rig.engine).empty());

  // Back online, the interstitial recovers, since placements ask for it again; banners, loaded
  // only at start-up, never come.
  rig.SetOnline(true);
  manager.LoadInterstitialAd();
  rig.Frames(1);
  EXPECT_EQ(rig.TakeEvents(), (Strings{"Admob_iAd_LoadRequest_H_Ecpm", "Admob_iAd_Loaded_H_Ecpm"}));
  manager.Show_SmallBanner1();
  // Showing banners that were not loaded must leave the screen empty rather than load them now.
  manager.ShowMediumBanner(silverback::AdPosition::BottomLeft);
  EXPECT_TRUE(rig.Shown().empty());
}

TEST(AdManagerStart, SilencedDiagnosticsStillSendEveryEvent) {
  // Chosen to make the two lines that survive: the interstitial's failure leads to the fallback
  // load that writes Enter1, and the paid value brings the paid-event line.
  AdRig rig(NetworkSettings(R"("int": {"fill": "no-inventory"},
                               "ri": {"show": "skipped", "paid": {"valueMicros": 1200}})"));
  AdmobAdsManager& manager = rig.StartManager(true);
  manager.LoadInterstitialAd();
  rig.Frames(2);
  manager.ShowRewardedInterstitialAd([] {});
  rig.Frames(2);

  // Nothing was taken since the rig was made, so the log covers start-up too.
  const Strings log = rig.TakeLog();
  for (const std::string& line : log) {
    EXPECT_FALSE(line.starts_with("GR >> ")) << line;
    EXPECT_FALSE(line.starts_with("GG >> ")) << line;
  }
  // Lines of the ad code's own log are silenced, even those written on the network thread...
  EXPECT_EQ(CountOf(log, "FirstSmallBanner_M_Ecpm"), 0);
  EXPECT_EQ(CountOf(log, "Rewarded interstitial ad has presented."), 0);
  // ...while the lines written to the engine log stay.
  EXPECT_EQ(log, (Strings{"Enter1", "Rewarded interstitial ad has received a paid event."}));
  const Strings events = rig.TakeEvents();
  // With diagnostics on, these events come with log lines of the same name; silence must drop the
  // line and keep the event.
  EXPECT_EQ(CountOf(events, "AdmobInitialized"), 1);
  EXPECT_EQ(CountOf(events, "Admob_iAd_NoInventery_H_Ecpm"), 1);
  EXPECT_EQ(CountOf(events, "Load_Vantor_Int"), 1);
  EXPECT_EQ(CountOf(events, "Admob_riAd_Closed_H_Ecpm"), 1);
}

}  // namespace
