/*
 * Drives one banner through a placeholder record kept by the network core. The constructor
 * registers the record with its tap handler, and the id it gets back is how loading, moving,
 * hiding and destroying reach it. Load results and tap events are posted to the core's thread and
 * go through the shared state's Deliver.
 */
#include "kits/ads/mobile/banner_view.h"

#include <utility>

#include "kits/ads/mobile/mobile_ads.h"

namespace kits::ads {

BannerView::BannerView(const MobileAds& network, std::string adUnitId, AdSize size,
                       AdPosition position)
    : core_(network.core()), adUnitId_(std::move(adUnitId)), size_(size) {
  const auto core = core_.lock();
  if (!core) return;
  PlaceholderAd ad;
  ad.adUnitId = adUnitId_;
  ad.format = AdFormat::Banner;
  ad.size = size_;
  ad.position = position;
  // A tap: opened at once, closed when the user is back after the unit's show time.
  auto onClick = [weakCore = core_, state = state_, self = this, unit = adUnitId_] {
    const auto c = weakCore.lock();
    if (!c) return;
    // The raw self pointer is used only inside Deliver; the task shares ownership of state, which
    // therefore outlives the view.
    c->thread().Post(0, [state, self] { state->Deliver([&] { self->OnAdOpening.Invoke(); }); });
    // With a show time of 2 and a delay scale of 0.5, closing is due one second after the tap.
    c->thread().Post(c->ShowSeconds(unit),
                     [state, self] { state->Deliver([&] { self->OnAdClosed.Invoke(); }); });
  };
  placeholder_ = core->AddPlaceholder(std::move(ad), true, std::move(onClick));
}

void BannerView::LoadAd(const AdRequest&) {
  const auto core = core_.lock();
  if (!core || !state_->alive()) return;
  // The script entry is taken at the call, not at delivery, so overlapping loads get their entries
  // in call order.
  const detail::LoadPlan plan = core->NextLoad(adUnitId_);
  core->thread().Post(
      plan.delay, [weakCore = core_, state = state_, self = this, plan, id = placeholder_] {
        state->Deliver([&] {
          const bool filled = plan.fill == Fill::Loaded;
          if (const auto c = weakCore.lock())
            c->ChangePlaceholder(id, [filled](PlaceholderAd& ad, bool&) { ad.filled = filled; });
          if (filled)
            self->OnAdLoaded.Invoke();
          else
            self->OnAdFailedToLoad.Invoke(plan.error);
        });
      });
}

void BannerView::Show() {
  SetVisible(true);
}
void BannerView::Hide() {
  SetVisible(false);
}

void BannerView::SetPosition(AdPosition position) {
  const auto core = core_.lock();
  if (!core || !state_->alive()) return;
  core->ChangePlaceholder(placeholder_,
                          [position](PlaceholderAd& ad, bool&) { ad.position = position; });
}

void BannerView::SetVisible(bool visible) {
  const auto core = core_.lock();
  if (!core || !state_->alive()) return;
  core->ChangePlaceholder(placeholder_, [visible](PlaceholderAd&, bool& v) { v = visible; });
}

void BannerView::Destroy() {
  // Cutting comes first so that results still queued don't reach a view that is going away.
  state_->Cut();
  if (const auto core = core_.lock()) core->RemovePlaceholder(placeholder_);
}

}  // namespace kits::ads
