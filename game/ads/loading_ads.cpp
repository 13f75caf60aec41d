#include "game/ads/loading_ads.h"

#include "engine/core/game_object.h"

namespace silverback {

SB_DEFINE_COMPONENT(LoadingAds);

void LoadingAds::OnEnable() {
  Invoke("ShowInt", 0.2f);
}

void LoadingAds::ShowInt() {
  if (handler) handler->ShowInterstitialAd();
  Invoke("ShowNextScreen", 0.1f);
}

void LoadingAds::ShowNextScreen() {
  if (IsTimeScaled) {
    gameObject().SetActive(false);
  } else {
    Invoke("DisableLoading", 0.1f);
  }
  // A copy: the callback may itself store a new one through ShowInt.
  if (AfterLoading notify = Notify()) notify();
}

void LoadingAds::DisableLoading() {
  gameObject().SetActive(false);
}

}  // namespace silverback
