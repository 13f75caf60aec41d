/*
 * Turns the load and show callbacks of the shared full-screen ad into this object's signals; the
 * request passed to LoadAd is ignored.
 */
#include "kits/ads/mobile/interstitial_ad.h"

#include <utility>

namespace kits::ads {

InterstitialAd::InterstitialAd(const MobileAds& network, std::string adUnitId)
    : ad_(network, std::move(adUnitId), AdFormat::Interstitial) {}

void InterstitialAd::LoadAd(const AdRequest&) {
  ad_.Load({[this] { OnAdLoaded.Invoke(); },
            [this](const AdError& error) { OnAdFailedToLoad.Invoke(error); }});
}

void InterstitialAd::Show() {
  // The paid and rewarded calls stay empty, as an interstitial has no signal for either.
  detail::ShowCalls calls;
  calls.opened = [this] { OnAdOpening.Invoke(); };
  calls.closed = [this] { OnAdClosed.Invoke(); };
  calls.failed = [this](const AdError& error) { OnAdFailedToShow.Invoke(error); };
  ad_.Show(std::move(calls));
}

}  // namespace kits::ads
