// The interstitial's waterfall: the first network's high tier, the second network as fallback,
// and the way back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ad_rig.h"
#include "kits/ads/mobile/interstitial_ad.h"

namespace {

using silverback::AdmobAdsManager;
using silverback::AdsLoadingStatus;
using silverback::testing::AdRig;
using silverback::testing::CountOf;
using silverback::testing::NetworkSettings;
using Strings = std::vector<std::string>;

// A load's answer arrives in the frame after the request, a show starts in the frame after the
// call, and closing replaces the ad object without asking for a new ad.
TEST(AdInterstitial, FirstTierLoadsShowsAndIsMadeAfreshWhenClosed) {
  AdRig rig(NetworkSettings(R"("int": {"showSeconds": 1})"));
  AdmobAdsManager& manager = rig.StartManager();
  // Start-up leaves its own events and lines; taking them here lets the exact comparisons below
  // see this test's alone.
  rig.TakeEvents();
  rig.TakeLog();

  manager.LoadInterstitialAd();
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::Loading);
  // The entry stands for a fallback load still owed; the first tier's success clears it, so the
  // list is empty one frame later.
  EXPECT_EQ(AdmobAdsManager::Int_Vantor(rig.engine).size(), 1u);
  manager.LoadInterstitialAd();  // refused while loading
  rig.Frames(1);
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::Loaded);
  EXPECT_TRUE(AdmobAdsManager::Int_Vantor(rig.engine).empty());
  EXPECT_TRUE(manager.IsInterstitialAdReady());
  manager.LoadInterstitialAd();  // refused once loaded
  // Three load calls, one request: a refused call sends no event.
  EXPECT_EQ(rig.TakeEvents(), (Strings{"Admob_iAd_LoadRequest_H_Ecpm", "Admob_iAd_Loaded_H_Ecpm"}));

  // Kept for its address alone, to tell the old object from its replacement; it isn't read through
  // once the ad has closed.
  const kits::ads::InterstitialAd* shownAd = manager.Interstitial_High_Ecpm.get();
  manager.ShowInterstitialAd();
  rig.Frames(1);
  // The status drops as soon as the ad is up, not when it closes: the ad is still on the screen in
  // the next lines.
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::NotLoaded);
  ASSERT_NE(rig.ShownUnit("int"), nullptr);
  EXPECT_TRUE(rig.ShownUnit("int")->fullScreen);
  // One second of show is sixty frames here, so the ad has closed by the end of this step.
  rig.Frames(60);
  EXPECT_EQ(rig.ShownUnit("int"), nullptr);
  EXPECT_EQ(rig.TakeEvents(), (Strings{"Admob_iAd_WillDisplay_H_Ecpm", "Admob_iAd_Displayed_H_Ecpm",
                                       "Admob_iAd_Closed_H_Ecpm"}));
  EXPECT_NE(manager.Interstitial_High_Ecpm.get(), shownAd);
  EXPECT_FALSE(manager.IsInterstitialAdReady());
  EXPECT_TRUE(AdmobAdsManager::Interstitial_HighEcpm(rig.engine));
  // Nothing reloads by itself; the next placement asks.
  rig.Frames(10);
  EXPECT_TRUE(rig.TakeEvents().empty());

  // Shown again, the fresh object reports once per event.
  manager.LoadInterstitialAd();
  rig.Frames(1);
  manager.ShowInterstitialAd();
  rig.Frames(61);
  EXPECT_EQ(rig.TakeEvents(), (Strings{"Admob_iAd_LoadRequest_H_Ecpm", "Admob_iAd_Loaded_H_Ecpm",
                                       "Admob_iAd_WillDisplay_H_Ecpm", "Admob_iAd_Displayed_H_Ecpm",
                                       "Admob_iAd_Closed_H_Ecpm"}));
}

TEST(AdInterstitial, NoInventoryFallsBackAtOnceAndTheShowReturnsToTheFirstNetwork) {
  // The fill list is used up in order: the first request finds no inventory, the second one, at
  // the end of the test, loads.
  AdRig rig(NetworkSettings(R"("int": {"fill": ["no-inventory", "loaded"]})",
                            R"("v-int": {"showSeconds": 2})"));
  AdmobAdsManager& manager = rig.StartManager();
  rig.TakeEvents();
  rig.TakeLog();

  manager.LoadInterstitialAd();
  rig.Frames(1);
  // The failure's status stays until the fallback answers; the two flags have already moved to the
  // second network.
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::NoInventory);
  EXPECT_FALSE(AdmobAdsManager::Interstitial_HighEcpm(rig.engine));
  EXPECT_TRUE(AdmobAdsManager::VantorAds(rig.engine));
  // The second network is asked in the same frame update as the failure...
  EXPECT_EQ(rig.TakeEvents(), (Strings{"Admob_iAd_LoadRequest_H_Ecpm",
                                       "Admob_iAd_NoInventery_H_Ecpm", "Load_Vantor_Int"}));
  EXPECT_EQ(rig.TakeLog(),
            (Strings{"GR >> Admob_iAd_LoadRequest_H_Ecpm",
                     "GR >> Admob:iad:NoInventory_H_Ecpm :: Code: 3, Message: No fill.",
                     "GR >> Admob_iAd_NoInventery_H_Ecpm", "GR >> Load_Vantor_Int"}));
  // ...so its answer comes in the next one.
  rig.Frames(1);
  EXPECT_EQ(rig.TakeLog(), Strings{"Enter1"});
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::Loaded);

  // The next show goes through the second network.
  manager.ShowInterstitialAd();
  // A show through the second network sends the same event name as a load, so the name alone
  // doesn't tell the two apart.
  EXPECT_EQ(rig.TakeEvents(), Strings{"Load_Vantor_Int"});
  rig.Frames(1);
  ASSERT_EQ(rig.second->Placeholders().size(), 1u);
  EXPECT_EQ(rig.second->Placeholders()[0].adUnitId, "v-int");
  rig.Frames(120);
  EXPECT_TRUE(rig.second->Placeholders().empty());
  EXPECT_EQ(rig.TakeLog(), (Strings{"GR >> Load_Vantor_Int", "Ad_completed"}));
  // Completion resets the status and both flags, so the next load starts at the first tier.
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::NotLoaded);
  EXPECT_TRUE(AdmobAdsManager::Interstitial_HighEcpm(rig.engine));
  EXPECT_FALSE(AdmobAdsManager::VantorAds(rig.engine));

  // And the first network is used again.
  manager.LoadInterstitialAd();
  rig.Frames(1);
  EXPECT_EQ(rig.TakeEvents(), (Strings{"Admob_iAd_LoadRequest_H_Ecpm", "Admob_iAd_Loaded_H_Ecpm"}));
  EXPECT_TRUE(manager.IsInterstitialAdReady());
}

// Each first-tier load leaves an entry until the first tier answers; a failure loads the
// fallback once per entry.
TEST(AdInterstitial, TwoFailuresWithoutASuccessLoadTheFallbackTwice) {
  AdRig rig(NetworkSettings(R"("int": {"fill": "no-inventory"})"));
  AdmobAdsManager& manager = rig.StartManager();
  rig.TakeEvents();

  manager.LoadInterstitialAd();
  rig.Frames(1);
  EXPECT_EQ(CountOf(rig.TakeEvents(), "Load_Vantor_Int"), 1);
  // The failure loaded the fallback but left its entry in place; that is what doubles the next
  // fallback.
  EXPECT_EQ(AdmobAdsManager::Int_Vantor(rig.engine).size(), 1u);
  rig.Frames(1);
  manager.ShowInterstitialAd();  // shown by the second network, which completes at once
  rig.Frames(2);
  // The case needs the kind back on the first tier before the second load.
  ASSERT_TRUE(AdmobAdsManager::Interstitial_HighEcpm(rig.engine));
  rig.TakeEvents();
  rig.TakeLog();

  manager.LoadInterstitialAd();
  // One entry left from the first load plus one for this load.
  EXPECT_EQ(AdmobAdsManager::Int_Vantor(rig.engine).size(), 2u);
  rig.Frames(1);
  // One failure walks both entries, hence one no-inventory event and two fallback loads.
  EXPECT_EQ(rig.TakeEvents(),
            (Strings{"Admob_iAd_LoadRequest_H_Ecpm", "Admob_iAd_NoInventery_H_Ecpm",
                     "Load_Vantor_Int", "Load_Vantor_Int"}));
  EXPECT_EQ(AdmobAdsManager::Int_Vantor(rig.engine).size(), 2u);
  rig.Frames(1);
  EXPECT_EQ(CountOf(rig.TakeLog(), "Enter1"), 2);
}

TEST(AdInterstitial, FallbackFailuresAreRecordedAndNotRetried) {
  AdRig rig(NetworkSettings(R"("int": {"fill": "no-inventory"})",
                            R"("v-int": {"fill": "no-inventory"})"));
  AdmobAdsManager& manager = rig.StartManager();
  manager.LoadInterstitialAd();
  // One frame for the first network's failure, one for the fallback's.
  rig.Frames(2);
  rig.TakeEvents();
  EXPECT_EQ(rig.TakeLog().back(),
            "Error loading Ad Unit: v-int - NoFill - No fill for placement v-int");
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::NoInventory);
  // The flag isn't cleared by the failed load, so the next show still goes to the second network,
  // with nothing to show.
  EXPECT_TRUE(AdmobAdsManager::VantorAds(rig.engine));
  rig.Frames(30);
  EXPECT_TRUE(rig.TakeLog().empty());

  // Showing the placement that did not load fails, and the first network takes over again.
  manager.ShowInterstitialAd();
  rig.Frames(1);
  // The event goes out before the second network refuses, so it doesn't prove that anything was
  // shown.
  EXPECT_EQ(rig.TakeLog(), (Strings{"GR >> Load_Vantor_Int",
                                    "Error showing Ad Unit v-int: NotReady - Placement 'v-int' is "
                                    "not ready"}));
  EXPECT_EQ(AdmobAdsManager::iAdStatus(rig.engine), AdsLoadingStatus::NotLoaded);
  EXPECT_TRUE(AdmobAdsManager::Interstitial_HighEcpm(rig.engine));
  EXPECT_FALSE(AdmobAdsManager::VantorAds(rig.engine));
}

TEST(AdInterstitial, ShowWithNothingLoadedDoesNothing) {
  AdRig rig;
  AdmobAdsManager& manager = rig.StartManager();
  rig.TakeEvents();
  // Start-up doesn't load this kind, so the call finds the first tier empty; banners are hidden
  // too, which is why the whole screen list can be checked.
  manager.ShowInterstitialAd();
  rig.Frames(2);
  EXPECT_TRUE(rig.TakeEvents().empty());
  EXPECT_TRUE(rig.Shown().empty());
}

}  // namespace
