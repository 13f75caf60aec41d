#include "game/ads/handler.h"

#include <utility>

#include "engine/core/engine.h"
#include "game/ads/loading_ads.h"

namespace silverback {

SB_DEFINE_COMPONENT(Handler) {
  methods.Add("IsInterstitialAdReady", &Handler::IsInterstitialAdReady);
  methods.Add("ShowInterstitialAd", &Handler::ShowInterstitialAd);
  methods.Add("LoadInterstitialAd", &Handler::LoadInterstitialAd);
  methods.Add("IsSmallFirstBannerReady", &Handler::IsSmallFirstBannerReady);
  methods.Add("Load_SmallBanner1", &Handler::Load_SmallBanner1);
  methods.Add("Show_SmallBanner1", &Handler::Show_SmallBanner1);
  methods.Add("Hide_SmallBanner1Event", &Handler::Hide_SmallBanner1Event);
  methods.Add("IsSecondBannerReady", &Handler::IsSecondBannerReady);
  methods.Add("Load_SmallBanner2", &Handler::Load_SmallBanner2);
  methods.Add("Show_SmallBanner2", &Handler::Show_SmallBanner2);
  methods.Add("Hide_SmallBanner2Event", &Handler::Hide_SmallBanner2Event);
  methods.Add("IsMediumBannerReady", &Handler::IsMediumBannerReady);
  methods.Add("LoadMediumBanner", &Handler::LoadMediumBanner);
  methods.Add("ShowMediumBanner", &Handler::ShowMediumBanner);
  methods.Add("HideMediumBannerEvent", &Handler::HideMediumBannerEvent);
  methods.Add("IsRewardedAdReady", &Handler::IsRewardedAdReady);
  methods.Add("LoadRewardedVideo", &Handler::LoadRewardedVideo);
  methods.Add("LoadRewardedInterstitial", &Handler::LoadRewardedInterstitial);
  methods.Add("IsRewardedInterstitialAdReady", &Handler::IsRewardedInterstitialAdReady);
  methods.Add("ShowRewardVideo", &Handler::ShowRewardVideo);
  methods.Add("GiveReward", &Handler::GiveReward);
}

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
  LoadingAds::Notify = std::move(afterLoading);
  Loading->SetActive(true);
}

Handler* FindAdFacade(engine::Engine& engine) {
  return engine.FindObjectOfType<Handler>();
}

}  // namespace silverback
