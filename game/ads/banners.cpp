/*
 * Each public method picks a banner table and hands it to the shared Load, Show or Hide. Load
 * creates the view of the current tier and binds handlers, which lead back to Loaded,
 * FailedToLoad, Opened and Closed. The tier flags, load status and pending list are kept per
 * engine, not per view, and decide which tier the next call uses. When the medium tier fails, the
 * flags move first and the pending loads are then called, which brings control back to Load for
 * the low tier.
 */
#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "game/ads/admob_ads_manager.h"
#include "game/ads/banner_tiers.h"
#include "kits/ads/mobile/banner_view.h"

// The three banners, each a waterfall of a medium and a low tier (banner_tiers.cpp): a medium
// tier without inventory moves the banner to its low tier for the rest of the run.

namespace silverback {

using kits::ads::AdError;
using kits::ads::AdRequest;
using kits::ads::BannerView;

namespace {

// Compares addresses, not contents: a copied tier would count as low.
bool IsMedium(const BannerKind& banner, const BannerTier& tier) {
  return &tier == &banner.medium;
}

}  // namespace

// Reads the flag that Loaded sets and FailedToLoad clears; the view itself is not asked.
bool AdmobAdsManager::IsSmallFirstBannerReady() {
  return isSmallBannerLoadedFirst();
}

bool AdmobAdsManager::IsSecondBannerReady() {
  return isSmallBannerLoadedSecond();
}

bool AdmobAdsManager::IsMediumBannerReady() {
  return isMediumBannerLoaded();
}

// The banner's table points to this method, and Load queues it as the retry, so it must keep
// taking no arguments.
void AdmobAdsManager::Load_SmallBanner1() {
  Load(kFirstSmallBanner);
}

void AdmobAdsManager::Load_SmallBanner2() {
  Load(kSecondSmallBanner);
}

void AdmobAdsManager::LoadMediumBanner() {
  Load(kMediumBanner);
}

void AdmobAdsManager::Show_SmallBanner1() {
  Show(kFirstSmallBanner, banner1);
}

void AdmobAdsManager::Show_SmallBanner2() {
  Show(kSecondSmallBanner, banner2);
}

void AdmobAdsManager::ShowBanner() {
  Show_SmallBanner1();
}

void AdmobAdsManager::ShowMediumBanner(AdPosition pos) {
  Show(kMediumBanner, pos);
}

void AdmobAdsManager::Hide_SmallBanner1Event() {
  Hide(kFirstSmallBanner);
}

void AdmobAdsManager::Hide_SmallBanner2Event() {
  Hide(kSecondSmallBanner);
}

void AdmobAdsManager::HideMediumBannerEvent() {
  Hide(kMediumBanner);
}

// Writes the line before the event. Loaded sends them the other way round, and FailedToLoad may
// add the error text, so neither uses this.
void AdmobAdsManager::Report(const BannerReport& report) const {
  if (report.line) DebugLog(report.line);
  if (report.event) Analytics(*report.event);
}

// Makes the view of the banner's current tier and loads it hidden.
void AdmobAdsManager::Load(const BannerKind& banner) {
  engine::Engine& game = engine();
  if (banner.loaded(game) || banner.status(game) == AdsLoadingStatus::Loading || !Online()) return;
  kits::ads::MobileAds* network = FirstNetwork();
  if (!network) return;
  // Medium wins when both flags are set.
  const BannerTier* tier = banner.medium.flag(game) ? &banner.medium
                           : banner.low.flag(game)  ? &banner.low
                                                    : nullptr;
  if (!tier) return;
  const AdPosition at = banner.position ? this->*banner.position : AdPosition::BottomLeft;
  // Parsed as this->*(tier->view): a reference to the manager's own field, so the assignment below
  // stores the new view there and destroys the tier's previous one.
  std::unique_ptr<BannerView>& view = this->*tier->view;
  view = std::make_unique<BannerView>(*network, ADMOB_ID.*tier->unit, banner.size(), at);
  // Only the medium tier queues a retry, since the low tier has nothing to fall back to.
  if (IsMedium(banner, *tier)) banner.pending(game).push_back(Entry(banner.load));
  Report(tier->load);
  // Bound after the view exists, or Bind would return early, and before LoadAd, so no outcome is
  // missed.
  Bind(banner, *tier);
  view->LoadAd(AdRequest{});
  view->Hide();
}

// Shows the view of the current tier, whether or not its load succeeded.
void AdmobAdsManager::Show(const BannerKind& banner, AdPosition position) {
  try {
    // Comes before the initialisation check, so both tiers are hidden even when the show goes no
    // further.
    if (banner.small) Hide(banner);
    if (!isAdmobInitialized) return;
    engine::Engine& game = engine();
    const BannerTier* tier = banner.medium.flag(game) ? &banner.medium
                             : banner.low.flag(game)  ? &banner.low
                                                      : nullptr;
    if (!tier) {
      if (banner.small) Load(banner);
      return;
    }
    // Counts the request to show; it is sent even if the view has not been made yet.
    if (tier->shown.event) Analytics(*tier->shown.event);
    BannerView* view = (this->*tier->view).get();
    if (!view) return;
    // Called at three points below, it writes only at the one the tier names.
    const auto line = [&](ShownLineAt at) {
      if (tier->shownAt == at && tier->shown.line) DebugLog(tier->shown.line);
    };
    line(ShownLineAt::BeforeHide);
    view->Hide();
    line(ShownLineAt::AfterHide);
    view->Show();
    view->SetPosition(position);
    line(ShownLineAt::AfterPosition);
  } catch (const std::exception& error) {
    DebugLog(banner.errorLine + std::string(error.what()));
  }
}

// Covers both tiers because both views may exist after a fallback; a view not yet made is skipped
// without a line.
void AdmobAdsManager::Hide(const BannerKind& banner) {
  for (const BannerTier* tier : {&banner.medium, &banner.low}) {
    BannerView* view = (this->*tier->view).get();
    if (!view) continue;
    if (tier->hideLineFirst) DebugLog(tier->hideLine);
    view->Hide();
    if (!tier->hideLineFirst) DebugLog(tier->hideLine);
  }
}

void AdmobAdsManager::Bind(const BannerKind& banner, const BannerTier& tier) {
  BannerView* view = (this->*tier.view).get();
  if (!view || !FirstNetwork()) return;
  // The tables have static lifetime, so these captured pointers stay valid however late an event
  // arrives.
  const BannerKind* b = &banner;
  const BannerTier* t = &tier;
  view->OnAdLoaded += OnMainThread<>([b, t](AdmobAdsManager& self) { self.Loaded(*b, *t); });
  view->OnAdFailedToLoad += OnMainThread<AdError>(
      [b, t](AdmobAdsManager& self, const AdError& error) { self.FailedToLoad(*b, *t, error); });
  if (banner.small) return;
  view->OnAdOpening += OnMainThread<>([b, t](AdmobAdsManager& self) { self.Opened(*b, *t); });
  view->OnAdClosed += OnMainThread<>([b, t](AdmobAdsManager& self) { self.Closed(*b, *t); });
}

void AdmobAdsManager::Loaded(const BannerKind& banner, const BannerTier& tier) {
  engine::Engine& game = engine();
  // Drops a late result from a tier that is no longer in use.
  if (!tier.flag(game)) return;
  banner.status(game) = AdsLoadingStatus::Loaded;
  if (tier.loaded.event) Analytics(*tier.loaded.event);
  if (IsMedium(banner, tier)) RemoveOne(banner.pending(game), Entry(banner.load));
  if (tier.loaded.line) DebugLog(tier.loaded.line);
  banner.loaded(game) = true;
  if (banner.small) {
    // Leaves exactly one flag set: a low-tier success gives medium false and low true.
    banner.medium.flag(game) = IsMedium(banner, tier);
    banner.low.flag(game) = !IsMedium(banner, tier);
  }
}

void AdmobAdsManager::FailedToLoad(const BannerKind& banner, const BannerTier& tier,
                                   const AdError& error) {
  engine::Engine& game = engine();
  if (!tier.flag(game)) return;
  banner.status(game) = banner.failedStatus;
  if (tier.failed.line)
    DebugLog(tier.failedWithError ? tier.failed.line + (" :: " + error.ToString())
                                  : std::string(tier.failed.line));
  if (tier.failed.event) Analytics(*tier.failed.event);
  banner.loaded(game) = false;
  // After a low-tier failure the low flag stays set, so a later load tries that tier again.
  if (!IsMedium(banner, tier)) return;
  // The flags must move before the pending calls: Load then finds medium false, low true and
  // loaded false, and requests the low tier.
  banner.medium.flag(game) = false;
  banner.low.flag(game) = true;
  CallAll(banner.pending(game));
}

void AdmobAdsManager::Opened(const BannerKind& banner, const BannerTier& tier) {
  engine::Engine& game = engine();
  if (!tier.flag(game)) return;
  Report(tier.opened);
  if (IsMedium(banner, tier)) RemoveOne(banner.pending(game), Entry(banner.load));
}

void AdmobAdsManager::Closed(const BannerKind& banner, const BannerTier& tier) {
  engine::Engine& game = engine();
  // The medium tier's close always takes its entry off the list.
  if (IsMedium(banner, tier)) {
    RemoveOne(banner.pending(game), Entry(banner.load));
    return;
  }
  if (!tier.flag(game)) return;
  Report(tier.closed);
}

}  // namespace silverback
