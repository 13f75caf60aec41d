// The two small banners and the medium rectangle: medium tier first, the low tier for the rest
// of the run once the medium tier has found nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad_rig.h"
#include "kits/ads/mobile/banner_view.h"

namespace {

using kits::ads::AdPosition;
using kits::ads::BannerView;
using silverback::AdmobAdsManager;
using silverback::AdsLoadingStatus;
using silverback::testing::AdRig;
using silverback::testing::CountOf;
using silverback::testing::NetworkSettings;
using Strings = std::vector<std::string>;

// One small banner, with the names of its own.
struct SmallBanner {
  const char* name;
  const char* mediumUnit;
  const char* lowUnit;
  // Member pointers let one test body run for both banners, called as (manager.*banner.show)().
  void (AdmobAdsManager::*load)();
  void (AdmobAdsManager::*show)();
  void (AdmobAdsManager::*hide)();
  // These give state kept per engine, so a test passes its own rig's engine and sees nothing of
  // the previous banner's run.
  AdsLoadingStatus& (*status)(engine::Engine&);
  bool& (*loaded)(engine::Engine&);
  bool& (*mediumTier)(engine::Engine&);
  bool& (*lowTier)(engine::Engine&);
  // Points at the manager's own unique_ptr, so a test can look at the view without taking it over.
  std::unique_ptr<BannerView> AdmobAdsManager::*mediumView;
  std::unique_ptr<BannerView> AdmobAdsManager::*lowView;
  AdPosition position;
  // The three lists are compared whole, so the order of the lines counts as well as their text.
  Strings mediumFilled;  // lines from the load to the show
  Strings mediumFailedLowFilled;
  Strings bothFailed;
  const char* mediumShown;
  const char* lowShown;
};

// The strings have to match the log letter for letter, including the lower-case "_l_", "Fail"
// beside "Failed" and the double underscore in one show line. The name "first" also decides which
// lines OwnLines picks.
const std::vector<SmallBanner> kSmallBanners{
    {"first", "b1-m", "b1-l", &AdmobAdsManager::Load_SmallBanner1,
     &AdmobAdsManager::Show_SmallBanner1, &AdmobAdsManager::Hide_SmallBanner1Event,
     &AdmobAdsManager::smallBannerStatus, &AdmobAdsManager::isSmallBannerLoadedFirst,
     &AdmobAdsManager::FirstBanner_Medium_Ecpm, &AdmobAdsManager::FirstBanner_Low_Ecpm,
     &AdmobAdsManager::SmallBanner_L_Medium_Ecpm, &AdmobAdsManager::SmallBanner_L_Low_ECPM,
     AdPosition::Bottom, Strings{"FirstSmallBanner_M_Ecpm", "GR >> FirstSmallBanner_M_Loaded_Ecpm"},
     Strings{"FirstSmallBanner_M_Ecpm", "GR >> FirstSmallBanner_M_Fail_Ecpm",
             "FirstSmallBanner_L_Ecpm", "GR >> FirstSmallBanner_l_Loaded_Ecpm"},
     Strings{"FirstSmallBanner_M_Ecpm", "GR >> FirstSmallBanner_M_Fail_Ecpm",
             "FirstSmallBanner_L_Ecpm", "GR >> FirstSmallBanner_l_Fail_Ecpm"},
     "GR >> FirstBanner_Medium_Ecpm_Show", "GR >> SmallBanner_First_ECPM_Show"},
    {"second", "b2-m", "b2-l", &AdmobAdsManager::Load_SmallBanner2,
     &AdmobAdsManager::Show_SmallBanner2, &AdmobAdsManager::Hide_SmallBanner2Event,
     &AdmobAdsManager::small2ndBannerStatus, &AdmobAdsManager::isSmallBannerLoadedSecond,
     &AdmobAdsManager::SecondBanner_Medium_Ecpm, &AdmobAdsManager::SecondBanner_Low_Ecpm,
     &AdmobAdsManager::SmallBanner_R_Medium_Ecpm, &AdmobAdsManager::SmallBanner_R_Low_ECPM,
     AdPosition::Top, Strings{"SecondSmallBanner_M_Ecpm", "GR >> 2ndSmallBanner_M_Loaded_Ecpm"},
     Strings{"SecondSmallBanner_M_Ecpm", "GR >> 2ndSmallBanner_M_Failed_Ecpm",
             "SecondSmallBanner_L_Ecpm", "GR >> 2ndSmallBanner_l_Loaded_Ecpm"},
     Strings{"SecondSmallBanner_M_Ecpm", "GR >> 2ndSmallBanner_M_Failed_Ecpm",
             "SecondSmallBanner_L_Ecpm", "GR >> 2ndSmallBanner_l_Fail_Ecpm"},
     "GR >> SecondBanner_Medium__Ecpm_Show", "GR >> SecondBanner_Low_Ecpm_Show"},
};

// The lines of one small banner among those of start-up.
Strings LinesOf(const Strings& log, const std::string& stem, const std::string& stem2) {
  // Keeps the order of the log, and adds a line once even if it holds both stems.
  Strings own;
  for (const std::string& line : log)
    if (line.find(stem) != std::string::npos || line.find(stem2) != std::string::npos)
      own.push_back(line);
  return own;
}

Strings OwnLines(const SmallBanner& banner, const Strings& log) {
  // Two stems are needed because one banner's lines are not named alike:
  // "SecondSmallBanner_M_Ecpm" is followed by "GR >> 2ndSmallBanner_M_Loaded_Ecpm".
  return std::string(banner.name) == "first" ? LinesOf(log, "FirstSmallBanner", "FirstBanner")
                                             : LinesOf(log, "SecondSmallBanner", "2ndSmallBanner");
}

TEST(AdSmallBanners, MediumTierLoadsHiddenAndShowsAtItsPosition) {
  for (const SmallBanner& banner : kSmallBanners) {
    SCOPED_TRACE(banner.name);
    // A new rig for each banner, so that tier flags and views start afresh.
    AdRig rig;
    AdmobAdsManager& manager = rig.StartManager();
    // Taking the log also empties it, so each later comparison sees only the lines written since
    // the one before.
    EXPECT_EQ(OwnLines(banner, rig.TakeLog()), banner.mediumFilled);
    EXPECT_EQ(banner.status(rig.engine), AdsLoadingStatus::Loaded);
    EXPECT_TRUE(banner.loaded(rig.engine));
    // Loading alone must put nothing on the screen.
    EXPECT_TRUE(rig.Shown().empty());
    // Small banners send no analytics of their own.
    for (const std::string& event : rig.TakeEvents())
      EXPECT_EQ(event.find("_AB_"), std::string::npos);

    (manager.*banner.show)();
    const kits::ads::PlaceholderAd* shown = rig.ShownUnit(banner.mediumUnit);
    // ASSERT, since the lines below read through the pointer.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->position, banner.position);
    EXPECT_EQ(shown->size, kits::ads::AdSize::Banner());
    EXPECT_TRUE(shown->filled);
    // Showing hides first, so the hide line comes before the show line.
    EXPECT_EQ(rig.TakeLog(), (Strings{"GR >> Admob:smallBanner:Hide_M_Ecpm", banner.mediumShown}));

    (manager.*banner.hide)();
    EXPECT_EQ(rig.ShownUnit(banner.mediumUnit), nullptr);
    EXPECT_EQ(rig.TakeLog(), Strings{"GR >> Admob:smallBanner:Hide_M_Ecpm"});
    // Loaded, it is not loaded again.
    (manager.*banner.load)();
    // The frames give a wrongly repeated request time to reach the log.
    rig.Frames(2);
    EXPECT_TRUE(rig.TakeLog().empty());
  }
}

TEST(AdSmallBanners, MediumTierWithoutInventoryFallsToTheLowTierForGood) {
  for (const SmallBanner& banner : kSmallBanners) {
    SCOPED_TRACE(banner.name);
    // For the first banner this builds the setting "b1-m": {"fill": "no-inventory"}; the low unit
    // keeps its default and fills.
    AdRig rig(
        NetworkSettings("\"" + std::string(banner.mediumUnit) + R"(": {"fill": "no-inventory"})"));
    AdmobAdsManager& manager = rig.StartManager();
    // The low tier is asked only after the medium one has failed, so its answer is given one more
    // frame.
    rig.Frames(1);
    EXPECT_EQ(OwnLines(banner, rig.TakeLog()), banner.mediumFailedLowFilled);
    EXPECT_EQ(banner.status(rig.engine), AdsLoadingStatus::Loaded);
    EXPECT_TRUE(banner.loaded(rig.engine));
    // The two flags have changed places, which is what keeps the banner on the low tier from now
    // on.
    EXPECT_FALSE(banner.mediumTier(rig.engine));
    EXPECT_TRUE(banner.lowTier(rig.engine));

    (manager.*banner.show)();
    EXPECT_EQ(rig.ShownUnit(banner.mediumUnit), nullptr);
    ASSERT_NE(rig.ShownUnit(banner.lowUnit), nullptr);
    EXPECT_EQ(rig.ShownUnit(banner.lowUnit)->position, banner.position);
    // After the fall to the low tier, the hide that comes before showing logs a line for both
    // tiers.
    EXPECT_EQ(rig.TakeLog(), (Strings{"GR >> Admob:smallBanner:Hide_M_Ecpm",
                                      "GR >> Admob:smallBanner:Hide_L_Ecpm", banner.lowShown}));
  }
}

TEST(AdSmallBanners, AFailedLowTierIsNotRetriedAndShowsEmpty) {
  for (const SmallBanner& banner : kSmallBanners) {
    SCOPED_TRACE(banner.name);
    // Joins two settings into one fragment, "b1-m": {...}, "b1-l": {...}, so that neither tier
    // fills.
    AdRig rig(NetworkSettings("\"" + std::string(banner.mediumUnit) +
                              R"(": {"fill": "no-inventory"}, ")" + banner.lowUnit +
                              R"(": {"fill": "no-inventory"})"));
    AdmobAdsManager& manager = rig.StartManager();
    rig.Frames(1);
    EXPECT_EQ(OwnLines(banner, rig.TakeLog()), banner.bothFailed);
    EXPECT_EQ(banner.status(rig.engine), AdsLoadingStatus::NoInventory);
    EXPECT_FALSE(banner.loaded(rig.engine));

    (manager.*banner.show)();
    // The failed low view is still put on the screen, only without an ad in it, so a unit being
    // shown does not mean that it was filled.
    ASSERT_NE(rig.ShownUnit(banner.lowUnit), nullptr);
    EXPECT_FALSE(rig.ShownUnit(banner.lowUnit)->filled);
    rig.Frames(30);
    // The low tier's show line holds neither of the banner's stems, so OwnLines drops it. An empty
    // result therefore means that no load line appeared during the 30 frames.
    EXPECT_EQ(OwnLines(banner, rig.TakeLog()), Strings{});
    // Neither a failed load nor the change of tier gives up a view; the manager still owns both.
    EXPECT_NE((manager.*banner.lowView).get(), nullptr);
    EXPECT_NE((manager.*banner.mediumView).get(), nullptr);
  }
}

TEST(AdMediumBanner, MediumTierLoadsShowsWhereAskedAndReportsATap) {
  AdRig rig(NetworkSettings(R"("mb-m": {"showSeconds": 1})"));
  AdmobAdsManager& manager = rig.StartManager();
  EXPECT_TRUE(manager.IsMediumBannerReady());
  EXPECT_EQ(AdmobAdsManager::mediumBannerStatus(rig.engine), AdsLoadingStatus::Loaded);
  EXPECT_TRUE(AdmobAdsManager::MediumbannerLowEcpm(rig.engine).empty());
  // Drops what start-up sent, so that the exact comparisons below see only the show calls, the tap
  // and the hide.
  rig.TakeEvents();
  rig.TakeLog();

  manager.ShowMediumBanner(AdPosition::BottomLeft);
  const kits::ads::PlaceholderAd* shown = rig.ShownUnit("mb-m");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->position, AdPosition::BottomLeft);
  EXPECT_EQ(shown->size, kits::ads::AdSize::MediumRectangle());
  // Showing again without hiding moves the same unit to the new corner, and counts as a second
  // show call in the events.
  manager.ShowMediumBanner(AdPosition::TopRight);
  EXPECT_EQ(rig.ShownUnit("mb-m")->position, AdPosition::TopRight);
  EXPECT_EQ(rig.TakeEvents(), (Strings{"Admob_MB_ShowCall_M_Ecpm", "Admob_MB_ShowCall_M_Ecpm"}));

  rig.first->Click(rig.ShownUnit("mb-m")->id);
  // This unit has showSeconds set to 1 and gets 61 frames before its event is expected. The
  // low-tier test has no such setting and expects its event after a single frame.
  rig.Frames(61);
  EXPECT_EQ(rig.TakeEvents(), Strings{"Admob_MB_Displayed_M_Ecpm"});

  manager.HideMediumBannerEvent();
  EXPECT_EQ(rig.ShownUnit("mb-m"), nullptr);
  // Events reach the log too, with "GR >> " in front, so this list repeats the three events above
  // and ends with the hide, which is in the log alone.
  EXPECT_EQ(rig.TakeLog(),
            (Strings{"GR >> Admob_MB_ShowCall_M_Ecpm", "GR >> Admob_MB_ShowCall_M_Ecpm",
                     "GR >> Admob_MB_Displayed_M_Ecpm", "GR >> Admob:mediumBanner:Hide_M_Ecpm"}));
}

TEST(AdMediumBanner, MediumTierWithoutInventoryLoadsTheLowTierAtOnce) {
  AdRig rig(NetworkSettings(R"("mb-m": {"fill": "no-inventory"})"));
  AdmobAdsManager& manager = rig.StartManager();
  rig.Frames(1);
  const Strings events = rig.TakeEvents();
  // Counted rather than compared as a whole list, because start-up sends events for other ads as
  // well.
  EXPECT_EQ(CountOf(events, "Admob_MB_LoadRequest_M_Ecpm"), 1);
  EXPECT_EQ(CountOf(events, "Admob_MB_NoInventory_M_Ecpm"), 1);
  EXPECT_EQ(CountOf(events, "Admob_MB_LoadRequest_L_Ecpm"), 1);
  EXPECT_EQ(CountOf(events, "Admob_MB_Loaded_L_Ecpm"), 1);
  EXPECT_EQ(CountOf(rig.TakeLog(),
                    "GR >> Admob:mediumBanner:NoInventory_M_Ecpm :: Code: 3, Message: No fill."),
            1);
  EXPECT_FALSE(AdmobAdsManager::MediumBanner_Medium_Ecpm(rig.engine));
  EXPECT_TRUE(AdmobAdsManager::MediumBanner_Low_Ecpm(rig.engine));
  EXPECT_TRUE(manager.IsMediumBannerReady());
  // The entry of the failed load stays: only the medium tier's answers remove one.
  EXPECT_EQ(AdmobAdsManager::MediumbannerLowEcpm(rig.engine).size(), 1u);

  manager.ShowMediumBanner(AdPosition::BottomLeft);
  EXPECT_EQ(rig.TakeEvents(), Strings{"Admob_MB_ShowCall_L_Ecpm"});
  EXPECT_NE(rig.ShownUnit("mb-l"), nullptr);
  EXPECT_EQ(rig.ShownUnit("mb-m"), nullptr);

  rig.first->Click(rig.ShownUnit("mb-l")->id);
  rig.Frames(1);
  EXPECT_EQ(rig.TakeEvents(), Strings{"Admob_MB_Displayed_L_Ecpm"});
  // Clears the show and tap lines, leaving only those of the hide for the comparison.
  rig.TakeLog();
  manager.HideMediumBannerEvent();
  EXPECT_TRUE(rig.Shown().empty());
  EXPECT_EQ(rig.TakeLog(), (Strings{"GR >> Admob:mediumBanner:Hide_M_Ecpm",
                                    "GR >> Admob:mediumBanner:Hide_M_Ecpm"}));
}

TEST(AdMediumBanner, LowTierFailureIsRecordedAndNotRetried) {
  // The tiers fail in different ways, the medium one for want of an ad and the low one with an
  // error of its own.
  AdRig rig(NetworkSettings(R"("mb-m": {"fill": "no-inventory"},
                               "mb-l": {"fill": "error", "error": {"code": 2, "message": "Offline"}})"));
  AdmobAdsManager& manager = rig.StartManager();
  rig.Frames(1);
  // An error is reported under the same NoInventory event as an empty answer; only the code and
  // message in the log tell them apart.
  EXPECT_EQ(CountOf(rig.TakeEvents(), "Admob_MB_NoInventory_L_Ecpm"), 1);
  EXPECT_EQ(CountOf(rig.TakeLog(),
                    "GR >> Admob:mediumBanner:NoInventory_L_Ecpm :: Code: 2, Message: Offline"),
            1);
  // Ends as NotLoaded here, while a small banner whose two tiers both found nothing ends as
  // NoInventory.
  EXPECT_EQ(AdmobAdsManager::mediumBannerStatus(rig.engine), AdsLoadingStatus::NotLoaded);
  EXPECT_FALSE(manager.IsMediumBannerReady());
  // Time for a retry to show itself; any new request would send an event.
  rig.Frames(30);
  EXPECT_TRUE(rig.TakeEvents().empty());
}

TEST(AdMediumBanner, ShowBeforeStartUpOrWithoutAViewDoesNothing) {
  AdRig rig;
  // Creates the manager without starting it, so the calls below come before any banner has been
  // loaded and must pass without an event or an ad.
  AdmobAdsManager& manager = rig.CreateManager();
  rig.Frames(1);
  rig.TakeEvents();
  manager.ShowMediumBanner(AdPosition::BottomLeft);
  manager.HideMediumBannerEvent();
  manager.Show_SmallBanner1();
  EXPECT_TRUE(rig.TakeEvents().empty());
  EXPECT_TRUE(rig.Shown().empty());
}

}  // namespace
