/*
 * Runs the rewarded video on one of two networks, chosen by the flags RewardVideo_High_Ecpm and
 * VantorRewarded. The first network is tried while its flag is set; when its load fails, the flags
 * swap and the pending list calls LoadRewardedVideo again, which now takes the second network's
 * branch. The first network's events pass through OnMainThread to handlers that do nothing once
 * its flag is off. After a close, a fresh ad object replaces the used one and is loaded.
 */
#include "game/ads/admob_ads_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "kits/ads/mobile/rewarded_ad.h"
#include "kits/ads/vantor/advertisement.h"

namespace silverback {

using kits::ads::AdError;
using kits::ads::AdRequest;
namespace vantor = kits::ads::vantor;
using kits::ads::RewardedAd;

// The rewarded video: the first network's high tier, the second network as its fallback.

bool AdmobAdsManager::IsRewardedAdReady() {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobAdsManager::LoadRewardedVideo() {
  if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus() == AdsLoadingStatus::Loading ||
      !Online())
    return;
  if (RewardVideo_High_Ecpm()) {
    if (!rewardBasedVideo) return;
    // Queued before the request, so a failed load finds an entry in the list to call; the loaded,
    // opened, rewarded and closed handlers each take one out.
    RewardVideo_Vantor().push_back(Entry(&AdmobAdsManager::LoadRewardedVideo));
    Analytics(AdmobEvents::LoadRewardedVideo_High_Ecpm);
    BindRewardedEvents_H_Ecpm();
    rewardBasedVideo->LoadAd(AdRequest{});
    rAdStatus() = AdsLoadingStatus::Loading;
  } else if (VantorRewarded()) {
    if (vantor::Advertisement* network = SecondNetwork())
      network->Load(ADMOB_ID.Vantor_RewardedVideo);
  }
}

void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate _delegate) {
  if (RewardVideo_High_Ecpm()) {
    NotifyReward() = std::move(_delegate);
    Analytics(AdmobEvents::ShowRewardedVideo_High_Ecpm);
    if (IsRewardedAdReady()) {
      Analytics(AdmobEvents::RewardedVideo_WillDisplay_High_Ecpm);
      rewardBasedVideo->Show();
    }
  } else if (VantorRewarded()) {
    NotifyReward() = std::move(_delegate);
    // The second network reports the outcome of the show to this object, where OnShowComplete or
    // OnShowFailed handles it.
    if (vantor::Advertisement* network = SecondNetwork())
      network->Show(ADMOB_ID.Vantor_RewardedVideo, static_cast<vantor::ShowListener&>(*this));
  }
}

void AdmobAdsManager::BindRewardedEvents_H_Ecpm() {
  // Once per object, as for the interstitial.
  if (!rewardBasedVideo || rewardedEventsBound_ || !FirstNetwork()) return;
  // One ad object may be loaded several times, and a second subscription would run every handler
  // twice per event.
  rewardedEventsBound_ = true;
  RewardedAd& ad = *rewardBasedVideo;
  ad.OnAdLoaded +=
      OnMainThread<>([](AdmobAdsManager& self) { self.HandleRewardBasedVideoLoaded_H_Ecpm(); });
  ad.OnAdFailedToLoad += OnMainThread<AdError>([](AdmobAdsManager& self, const AdError& error) {
    self.HandleRewardBasedVideoFailedToLoad_H_Ecpm(error);
  });
  ad.OnAdOpening +=
      OnMainThread<>([](AdmobAdsManager& self) { self.HandleRewardBasedVideoOpened_H_Ecpm(); });
  ad.OnAdFailedToShow += OnMainThread<AdError>([](AdmobAdsManager& self, const AdError&) {
    self.HandleRewardBasedVideoFailedToShow_H_Ecpm();
  });
  ad.OnUserEarnedReward +=
      OnMainThread<kits::ads::Reward>([](AdmobAdsManager& self, const kits::ads::Reward&) {
        self.HandleRewardBasedVideoRewarded_H_Ecpm();
      });
  ad.OnAdClosed +=
      OnMainThread<>([](AdmobAdsManager& self) { self.HandleRewardBasedVideoClosed_H_Ecpm(); });
}

void AdmobAdsManager::HandleRewardBasedVideoLoaded_H_Ecpm() {
  if (!RewardVideo_High_Ecpm()) return;
  // RemoveOne does nothing when no equal entry is left, so the later handlers can repeat this
  // call.
  RemoveOne(RewardVideo_Vantor(), Entry(&AdmobAdsManager::LoadRewardedVideo));
  rAdStatus() = AdsLoadingStatus::Loaded;
  VantorRewarded() = false;
  Analytics(AdmobEvents::RewardedVideo_Loaded_High_Ecpm);
}

void AdmobAdsManager::HandleRewardBasedVideoFailedToLoad_H_Ecpm(const AdError& error) {
  if (!RewardVideo_High_Ecpm()) return;
  // The order matters: with the status still Loading, or the flags not yet swapped, the
  // LoadRewardedVideo run by CallAll would return early or ask the first network again.
  rAdStatus() = AdsLoadingStatus::NoInventory;
  DebugLog("GR >> Admob:rad:NoInventory_H_Ecpm :: " + error.ToString());
  Analytics(AdmobEvents::RewardedVideo_NoInventory_High_Ecpm);
  RewardVideo_High_Ecpm() = false;
  VantorRewarded() = true;
  CallAll(RewardVideo_Vantor());
}

void AdmobAdsManager::HandleRewardBasedVideoFailedToShow_H_Ecpm() {
  if (!RewardVideo_High_Ecpm()) return;
  rAdStatus() = AdsLoadingStatus::NotLoaded;
}

void AdmobAdsManager::HandleRewardBasedVideoOpened_H_Ecpm() {
  if (!RewardVideo_High_Ecpm()) return;
  RemoveOne(RewardVideo_Vantor(), Entry(&AdmobAdsManager::LoadRewardedVideo));
  rAdStatus() = AdsLoadingStatus::NotLoaded;
  Analytics(AdmobEvents::RewardedVideo_Displayed_High_Ecpm);
}

void AdmobAdsManager::HandleRewardBasedVideoRewarded_H_Ecpm() {
  if (!RewardVideo_High_Ecpm()) return;
  DebugLog("GR >> give reward to user after watching rAd_H_Ecpm");
  PayReward();
  Analytics(AdmobEvents::RewardedAdReward_H_ECPM);
  RemoveOne(RewardVideo_Vantor(), Entry(&AdmobAdsManager::LoadRewardedVideo));
}

void AdmobAdsManager::HandleRewardBasedVideoClosed_H_Ecpm() {
  if (!RewardVideo_High_Ecpm()) return;
  RemoveOne(RewardVideo_Vantor(), Entry(&AdmobAdsManager::LoadRewardedVideo));
  rAdStatus() = AdsLoadingStatus::NotLoaded;
  DebugLog("GR >> Admob:rad:Closed_H_Ecpm");
  Analytics(AdmobEvents::RewardedVideo_Closed_High_Ecpm);
  if (kits::ads::MobileAds* network = FirstNetwork()) {
    rewardBasedVideo = std::make_unique<RewardedAd>(*network, ADMOB_ID.RewardedVideo);
    // The new object has no handlers yet; with the flag still set, BindRewardedEvents_H_Ecpm would
    // skip it and its events would go unheard.
    rewardedEventsBound_ = false;
  }
  // NotLoaded was set above, so the Loading check does not stop this request.
  LoadRewardedVideo();
}

}  // namespace silverback
