#pragma once

#include <string>

#include "kits/ads/common/signal.h"
#include "kits/ads/mobile/ad_types.h"
#include "kits/ads/mobile/full_screen_ad.h"

namespace kits::ads {

class MobileAds;

// A rewarded video of one ad unit. A show that runs to its end reports the earned reward before
// it closes. Events come on the network thread; none after the object is destroyed.
class RewardedAd {
 public:
  RewardedAd(const MobileAds& network, std::string adUnitId);
  ~RewardedAd() { Destroy(); }
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return ad_.IsLoaded(); }
  void Show();
  void Destroy() { ad_.Destroy(); }
  const std::string& adUnitId() const { return ad_.adUnitId(); }

  Signal<> OnAdLoaded;
  Signal<const AdError&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<const AdError&> OnAdFailedToShow;
  Signal<const Reward&> OnUserEarnedReward;
  Signal<> OnAdClosed;

 private:
  detail::FullScreenAd ad_;
};

}  // namespace kits::ads
