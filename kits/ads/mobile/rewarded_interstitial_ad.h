#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kits/ads/common/signal.h"
#include "kits/ads/mobile/ad_types.h"
#include "kits/ads/mobile/full_screen_ad.h"

namespace kits::ads {

class MobileAds;

// A rewarded interstitial. There is no public constructor: Load hands a loaded ad to its
// completion callback. Events come on the network thread; none after the object is destroyed.
class RewardedInterstitialAd {
  struct Token {};

 public:
  // On the network thread: the loaded ad and no error, or no ad and the error.
  using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad,
                                          const std::optional<AdError>& error)>;
  using EarnedRewardCallback = std::function<void(const Reward&)>;

  static void Load(const MobileAds& network, const std::string& adUnitId, const AdRequest& request,
                   LoadCallback onComplete);

  RewardedInterstitialAd(Token, const MobileAds& network, std::string adUnitId);
  ~RewardedInterstitialAd() { Destroy(); }
  RewardedInterstitialAd(const RewardedInterstitialAd&) = delete;
  RewardedInterstitialAd& operator=(const RewardedInterstitialAd&) = delete;

  // Shows the ad once; `onEarnedReward` runs when a show runs to its end, before dismissal.
  void Show(EarnedRewardCallback onEarnedReward);
  void Destroy() { ad_.Destroy(); }
  const std::string& adUnitId() const { return ad_.adUnitId(); }

  Signal<const AdError&> OnAdFailedToPresentFullScreenContent;
  Signal<> OnAdDidPresentFullScreenContent;
  Signal<> OnAdDidDismissFullScreenContent;
  Signal<const AdValue&> OnPaidEvent;

 private:
  detail::FullScreenAd ad_;
};

}  // namespace kits::ads
