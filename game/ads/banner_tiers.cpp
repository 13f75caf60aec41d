/*
 * These constant tables describe three banners as data, so one set of routines in the manager can
 * load, show and hide them all. The entries hold no ad or state of their own: they are pointers to
 * accessors, to manager fields and to unit ids, which the manager applies to its own instance and
 * engine. Event handlers keep pointers into these tables and tell the medium tier from the low one
 * by its address, so a tier must be passed by reference and never copied.
 */
#include "game/ads/banner_tiers.h"

#include "game/ads/admob_ads_manager.h"

// GCC before 14 warns about members a designated initialiser leaves to their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace silverback {

using M = AdmobAdsManager;
using E = AdmobEvents;

// Steps of this banner report lines only, so none of them sends an analytics event. The hide and
// shown settings fix the log order: once the medium tier has failed and both views exist, a show
// writes Hide_M_Ecpm after hiding the medium view, Hide_L_Ecpm before hiding the low one, then
// SmallBanner_First_ECPM_Show between the second hide and the show.
const BannerKind kFirstSmallBanner{
    .small = true,
    .errorLine = "Small Banner Error: ",
    .status = &Handler::smallBannerStatus,
    .failedStatus = AdsLoadingStatus::NoInventory,
    .loaded = &M::isSmallBannerLoadedFirst,
    .pending = &M::First_Small_Banner_Low_Ecpm,
    .load = &M::Load_SmallBanner1,
    .position = &M::banner1,
    .size = &kits::ads::AdSize::Banner,
    .medium = {.unit = &ADMobID::SmallBanner_1_Medium_Ecpm,
               .view = &M::SmallBanner_L_Medium_Ecpm,
               .flag = &M::FirstBanner_Medium_Ecpm,
               .load = {"FirstSmallBanner_M_Ecpm"},
               .loaded = {"GR >> FirstSmallBanner_M_Loaded_Ecpm"},
               .failed = {"GR >> FirstSmallBanner_M_Fail_Ecpm"},
               .shown = {"GR >> FirstBanner_Medium_Ecpm_Show"},
               .shownAt = ShownLineAt::BeforeHide,
               .hideLine = "GR >> Admob:smallBanner:Hide_M_Ecpm"},
    .low = {.unit = &ADMobID::Small_banners_1_Low_Ecpm,
            .view = &M::SmallBanner_L_Low_ECPM,
            .flag = &M::FirstBanner_Low_Ecpm,
            .load = {"FirstSmallBanner_L_Ecpm"},
            .loaded = {"GR >> FirstSmallBanner_l_Loaded_Ecpm"},
            .failed = {"GR >> FirstSmallBanner_l_Fail_Ecpm"},
            .shown = {"GR >> SmallBanner_First_ECPM_Show"},
            .shownAt = ShownLineAt::AfterHide,
            .hideLine = "GR >> Admob:smallBanner:Hide_L_Ecpm",
            .hideLineFirst = true},
};

// Differs from the first small banner in its fields, units and texts, and in writing both shown
// lines after the view has been positioned. NoInventory as the failed status does not block a
// retry, because a load is refused only while the status is Loading or the banner is already
// loaded.
const BannerKind kSecondSmallBanner{
    .small = true,
    .errorLine = "Small Banner Error: ",
    .status = &Handler::small2ndBannerStatus,
    .failedStatus = AdsLoadingStatus::NoInventory,
    .loaded = &M::isSmallBannerLoadedSecond,
    .pending = &M::Second_Small_banner_Low_Ecpm,
    .load = &M::Load_SmallBanner2,
    .position = &M::banner2,
    .size = &kits::ads::AdSize::Banner,
    .medium = {.unit = &ADMobID::SmallBanner_2_Medium_Ecpm,
               .view = &M::SmallBanner_R_Medium_Ecpm,
               .flag = &M::SecondBanner_Medium_Ecpm,
               .load = {"SecondSmallBanner_M_Ecpm"},
               .loaded = {"GR >> 2ndSmallBanner_M_Loaded_Ecpm"},
               .failed = {"GR >> 2ndSmallBanner_M_Failed_Ecpm"},
               .shown = {"GR >> SecondBanner_Medium__Ecpm_Show"},
               .shownAt = ShownLineAt::AfterPosition,
               .hideLine = "GR >> Admob:smallBanner:Hide_M_Ecpm"},
    .low = {.unit = &ADMobID::Small_banners_2_Low_Ecpm,
            .view = &M::SmallBanner_R_Low_ECPM,
            .flag = &M::SecondBanner_Low_Ecpm,
            .load = {"SecondSmallBanner_L_Ecpm"},
            .loaded = {"GR >> 2ndSmallBanner_l_Loaded_Ecpm"},
            .failed = {"GR >> 2ndSmallBanner_l_Fail_Ecpm"},
            .shown = {"GR >> SecondBanner_Low_Ecpm_Show"},
            .shownAt = ShownLineAt::AfterPosition,
            .hideLine = "GR >> Admob:smallBanner:Hide_L_Ecpm",
            .hideLineFirst = true},
};

// With small unset, a show does not hide the views first, a successful load leaves the tier flags
// alone, and open and close events are subscribed. The null position makes the load fall back to
// bottom-left, and the show then moves the view to the place its caller passes. The medium tier
// has no closed report because its close handler returns before reading one.
const BannerKind kMediumBanner{
    .small = false,
    .errorLine = "Medium Banner Error: ",
    .status = &Handler::mediumBannerStatus,
    .failedStatus = AdsLoadingStatus::NotLoaded,
    .loaded = &M::isMediumBannerLoaded,
    .pending = &M::MediumbannerLowEcpm,
    .load = &M::LoadMediumBanner,
    .position = nullptr,
    .size = &kits::ads::AdSize::MediumRectangle,
    .medium = {.unit = &ADMobID::MediumBanner_Medium_Ecpm,
               .view = &M::MediumBannerMediumEcpm,
               .flag = &M::MediumBanner_Medium_Ecpm,
               .load = {nullptr, E::MediumBanner_Load_MediumEcpm},
               .loaded = {nullptr, E::MediumBanner_Loaded_MediumEcpm},
               .failed = {"GR >> Admob:mediumBanner:NoInventory_M_Ecpm",
                          E::MediumBanner_NoInventory_MediumEcpm},
               .failedWithError = true,
               .shown = {nullptr, E::MediumBanner_Show_MediumEcpm},
               .hideLine = "GR >> Admob:mediumBanner:Hide_M_Ecpm",
               .hideLineFirst = true,
               .opened = {nullptr, E::MediumBanner_Displayed_MediumEcpm}},
    .low = {.unit = &ADMobID::MediumBanner_Low_Ecpm,
            .view = &M::MediumBannerLowEcpm,
            .flag = &M::MediumBanner_Low_Ecpm,
            .load = {nullptr, E::MediumBanner_Load_LowEcpm},
            .loaded = {nullptr, E::MediumBanner_Loaded_LowEcpm},
            .failed = {"GR >> Admob:mediumBanner:NoInventory_L_Ecpm",
                       E::MediumBanner_NoInventory_LowEcpm},
            .failedWithError = true,
            .shown = {nullptr, E::MediumBanner_Show_LowEcpm},
            .hideLine = "GR >> Admob:mediumBanner:Hide_M_Ecpm",
            .hideLineFirst = true,
            .opened = {nullptr, E::MediumBanner_Displayed_LowEcpm},
            .closed = {"GR >> Admob:mediumBanner:Closed"}},
};

}  // namespace silverback
