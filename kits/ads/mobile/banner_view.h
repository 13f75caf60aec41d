#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kits/ads/common/placeholder.h"
#include "kits/ads/common/signal.h"
#include "kits/ads/mobile/ad_types.h"
#include "kits/ads/mobile/mobile_ads_core.h"

namespace kits::ads {

class MobileAds;

// A banner of one ad unit, placed at a screen position. The view is visible from its creation
// until hidden, whether or not its load succeeded (an unfilled view shows empty). It reports
// opened and closed when the user taps it (MobileAds::Click). Events come on the network thread;
// none after the object is destroyed.
class BannerView {
 public:
  BannerView(const MobileAds& network, std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView() { Destroy(); }
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void SetPosition(AdPosition position);
  // Takes the view off the screen for good; later calls do nothing.
  void Destroy();

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  // The placeholder standing for this view (see MobileAds::Placeholders).
  uint64_t placeholderId() const { return placeholder_; }

  Signal<> OnAdLoaded;
  Signal<const AdError&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<> OnAdClosed;

 private:
  void SetVisible(bool visible);

  std::weak_ptr<detail::MobileAdsCore> core_;
  std::shared_ptr<detail::AdState> state_ = std::make_shared<detail::AdState>();
  std::string adUnitId_;
  AdSize size_;
  uint64_t placeholder_ = 0;
};

}  // namespace kits::ads
