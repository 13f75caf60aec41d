/*
 * Turns the load and show callbacks of the shared full-screen ad into this object's signals, the
 * earned reward among them; the request passed to LoadAd is ignored.
 */
#include "kits/ads/mobile/rewarded_ad.h"

#include <utility>

namespace kits::ads {

RewardedAd::RewardedAd(const MobileAds& network, std::string adUnitId)
    : ad_(network, std::move(adUnitId), AdFormat::Rewarded) {}

void RewardedAd::LoadAd(const AdRequest&) {
  ad_.Load({[this] { OnAdLoaded.Invoke(); },
            [this](const AdError& error) { OnAdFailedToLoad.Invoke(error); }});
}

void RewardedAd::Show() {
  // The paid call stays empty, as this class has no signal for it.
  detail::ShowCalls calls;
  calls.opened = [this] { OnAdOpening.Invoke(); };
  calls.rewarded = [this](const Reward& reward) { OnUserEarnedReward.Invoke(reward); };
  calls.closed = [this] { OnAdClosed.Invoke(); };
  calls.failed = [this](const AdError& error) { OnAdFailedToShow.Invoke(error); };
  ad_.Show(std::move(calls));
}

}  // namespace kits::ads
