/*
 * Loads a rewarded interstitial through a static call that builds the ad at once but hands it over
 * only when the planned delay has passed and the plan says it loaded. Showing then goes through
 * the shared full-screen ad, whose callbacks become signals.
 */
#include "kits/ads/mobile/rewarded_interstitial_ad.h"

#include <utility>

#include "kits/ads/mobile/mobile_ads.h"

namespace kits::ads {

void RewardedInterstitialAd::Load(const MobileAds& network, const std::string& adUnitId,
                                  const AdRequest&, LoadCallback onComplete) {
  const auto core = network.core().lock();
  // With the network gone, the callback is not called at all.
  if (!core) return;
  // make_shared needs a public constructor; the private Token type keeps other code from naming
  // what it takes.
  auto ad = std::make_shared<RewardedInterstitialAd>(Token{}, network, adUnitId);
  const detail::LoadPlan plan = core->NextLoad(adUnitId);
  // The task co-owns the ad, so an ad the callback does not keep is destroyed along with the task.
  core->thread().Post(plan.delay, [ad = std::move(ad), plan, onComplete = std::move(onComplete)] {
    if (plan.fill == Fill::Loaded) {
      ad->ad_.state()->loaded = true;
      if (onComplete) onComplete(ad, std::nullopt);
    } else if (onComplete) {
      onComplete(nullptr, plan.error);
    }
  });
}

RewardedInterstitialAd::RewardedInterstitialAd(Token, const MobileAds& network,
                                               std::string adUnitId)
    : ad_(network, std::move(adUnitId), AdFormat::RewardedInterstitial) {}

void RewardedInterstitialAd::Show(EarnedRewardCallback onEarnedReward) {
  detail::ShowCalls calls;
  calls.opened = [this] { OnAdDidPresentFullScreenContent.Invoke(); };
  calls.paid = [this](const AdValue& value) { OnPaidEvent.Invoke(value); };
  calls.rewarded = std::move(onEarnedReward);
  calls.closed = [this] { OnAdDidDismissFullScreenContent.Invoke(); };
  calls.failed = [this](const AdError& error) {
    OnAdFailedToPresentFullScreenContent.Invoke(error);
  };
  ad_.Show(std::move(calls));
}

}  // namespace kits::ads
