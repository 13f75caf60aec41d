/*
 * Holds the parts of the ad facade that do not depend on an ad network: taking turns between the
 * two rewarded kinds and starting an interstitial through the loading overlay. The actual showing
 * goes through the virtual methods.
 */
#include "game/ads/handler.h"

#include <utility>

#include "engine/core/engine.h"
#include "game/ads/loading_ads.h"

namespace silverback {

SB_DEFINE_COMPONENT(Handler);

void Handler::ShowRewardedAdsBoth(RewardUserDelegate _delegate) {
  if (a == 0) {
    ShowRewardedVideo(std::move(_delegate));
    a = 1;
  } else if (a == 1) {
    ShowRewardedInterstitialAd(std::move(_delegate));
    a = 0;
  }
}

void Handler::ShowRewardVideo() {
  // A weak handle, so a reward paid after this facade is gone is dropped.
  ShowRewardedAdsBoth([self = engine::Ref<Handler>(this)] {
    if (self) self->GiveReward();
  });
}

void Handler::GiveReward() {
  Log("RewardGiven");
}

void Handler::ShowInt(AfterLoading afterLoading, bool IsTimeScaled) {
  LoadingAds* loadingAds = Loading ? Loading->GetComponent<LoadingAds>() : nullptr;
  if (!loadingAds) return;
  loadingAds->IsTimeScaled = IsTimeScaled;
  // The callback and time-scale choice are set before activation, so the overlay finds them in
  // place when it starts.
  LoadingAds::Notify(engine()) = std::move(afterLoading);
  Loading->SetActive(true);
}

Handler* FindAdFacade(engine::Engine& engine) {
  return engine.FindObjectOfType<Handler>();
}

}  // namespace silverback
