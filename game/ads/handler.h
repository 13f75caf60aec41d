#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/ads/ads_loading_status.h"

namespace engine {
class Engine;
}

namespace silverback {

// Called once the user has earned the reward of a rewarded ad.
using RewardUserDelegate = std::function<void()>;
// Called by the loading overlay right after it has asked for the interstitial.
using AfterLoading = std::function<void()>;

// The ad facade: every ad request of the game goes through it. Callers look it up at each call
// (FindAdFacade) and skip the call when there is none, so every scene runs with or without ads.
class Handler : public engine::Behaviour {
  SB_COMPONENT(Handler, engine::Behaviour)
 public:
  SB_FIELD(bool, EnableTestModeAds) = false;
  SB_FIELD(bool, DisableDebugLogs) = true;

  // One load state per kind per engine, kept across scene loads. Only the
  // implementation writes them.
  SB_CLASS_FIELD(AdsLoadingStatus, rAdStatus) = AdsLoadingStatus::NotLoaded;
  SB_CLASS_FIELD(AdsLoadingStatus, riAdStatus) = AdsLoadingStatus::NotLoaded;
  SB_CLASS_FIELD(AdsLoadingStatus, iAdStatus) = AdsLoadingStatus::NotLoaded;
  SB_CLASS_FIELD(AdsLoadingStatus, smallBannerStatus) = AdsLoadingStatus::NotLoaded;
  SB_CLASS_FIELD(AdsLoadingStatus, small2ndBannerStatus) = AdsLoadingStatus::NotLoaded;
  SB_CLASS_FIELD(AdsLoadingStatus, mediumBannerStatus) = AdsLoadingStatus::NotLoaded;

  // The loading overlay shown by ShowInt; it carries a LoadingAds.
  SB_FIELD(engine::Ref<engine::GameObject>, Loading);
  // Which rewarded kind ShowRewardedAdsBoth uses next: 0 video, 1 interstitial.
  SB_FIELD(int32_t, a) = 0;

  // All operations return at once; loads finish later and nobody waits for them.
  SB_METHOD(virtual bool, IsInterstitialAdReady)() = 0;
  SB_METHOD(virtual void, ShowInterstitialAd)() = 0;
  SB_METHOD(virtual void, LoadInterstitialAd)() = 0;
  SB_METHOD(virtual bool, IsSmallFirstBannerReady)() = 0;
  SB_METHOD(virtual void, Load_SmallBanner1)() = 0;
  SB_METHOD(virtual void, Show_SmallBanner1)() = 0;
  SB_METHOD(virtual void, Hide_SmallBanner1Event)() = 0;
  SB_METHOD(virtual bool, IsSecondBannerReady)() = 0;
  SB_METHOD(virtual void, Load_SmallBanner2)() = 0;
  SB_METHOD(virtual void, Show_SmallBanner2)() = 0;
  SB_METHOD(virtual void, Hide_SmallBanner2Event)() = 0;
  SB_METHOD(virtual bool, IsMediumBannerReady)() = 0;
  SB_METHOD(virtual void, LoadMediumBanner)() = 0;
  SB_METHOD(virtual void, ShowMediumBanner)(AdPosition pos) = 0;
  SB_METHOD(virtual void, HideMediumBannerEvent)() = 0;
  SB_METHOD(virtual bool, IsRewardedAdReady)() = 0;
  SB_METHOD(virtual void, LoadRewardedVideo)() = 0;
  virtual void ShowRewardedVideo(RewardUserDelegate _delegate) = 0;
  SB_METHOD(virtual void, LoadRewardedInterstitial)() = 0;
  virtual void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) = 0;
  SB_METHOD(virtual bool, IsRewardedInterstitialAdReady)() = 0;

  // Rewarded video and rewarded interstitial in turn; the turn advances even when the chosen
  // kind has nothing to show.
  void ShowRewardedAdsBoth(RewardUserDelegate _delegate);
  SB_METHOD(void, ShowRewardVideo)();
  SB_METHOD(void, GiveReward)();
  // Shows the interstitial behind the loading overlay; `afterLoading` runs once it was asked for.
  void ShowInt(AfterLoading afterLoading, bool IsTimeScaled);
};

// The first live ad facade in the loaded scenes, or null when there is none.
Handler* FindAdFacade(engine::Engine& engine);

}  // namespace silverback
