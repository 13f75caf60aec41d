#pragma once

#include <string>

#include "kits/ads/common/signal.h"
#include "kits/ads/mobile/ad_types.h"
#include "kits/ads/mobile/full_screen_ad.h"

namespace kits::ads {

class MobileAds;

// A full-screen ad of one ad unit. Events come on the network thread; once the object is
// destroyed (or Destroy returns) none of its handlers runs again.
class InterstitialAd {
 public:
  InterstitialAd(const MobileAds& network, std::string adUnitId);
  ~InterstitialAd() { Destroy(); }
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return ad_.IsLoaded(); }
  void Show();
  void Destroy() { ad_.Destroy(); }
  const std::string& adUnitId() const { return ad_.adUnitId(); }

  Signal<> OnAdLoaded;
  Signal<const AdError&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<> OnAdClosed;
  Signal<const AdError&> OnAdFailedToShow;

 private:
  detail::FullScreenAd ad_;
};

}  // namespace kits::ads
