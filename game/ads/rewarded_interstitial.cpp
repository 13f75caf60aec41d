/*
 * Loads, shows and replaces the rewarded interstitial, one ad object at a time.
 * LoadRewardedInterstitial starts a request, adLoadCallbackHighECPM stores the ad and binds its
 * events, and ShowRewardedInterstitialAd presents it. A dismissal or a failed show clears the
 * loaded flag and loads the next ad. Results and events cross from the network's callbacks to the
 * manager through OnMainThread, and the handlers behind it change the shared status and flag.
 */
#include "game/ads/admob_ads_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "game/ads/logging.h"
#include "kits/ads/mobile/rewarded_interstitial_ad.h"

namespace silverback {

using kits::ads::AdError;
using kits::ads::AdRequest;
namespace vantor = kits::ads::vantor;
using kits::ads::RewardedInterstitialAd;

// The rewarded interstitial: one tier, no fallback.

bool AdmobAdsManager::IsRewardedInterstitialAdReady() {
  // The pointer alone is not enough: after a show it still holds the used ad, and only the flag
  // says that ad is spent.
  return rewardedInterstitialAd && rewardedInterstitialHighECPMLoaded;
}

void AdmobAdsManager::LoadRewardedInterstitial() {
  // Loading blocks a second request while one is under way; NoInventory does not, so a later call
  // may try again after a failure.
  if (!isAdmobInitialized || IsRewardedInterstitialAdReady() ||
      riAdStatus() == AdsLoadingStatus::Loading || !Online())
    return;
  kits::ads::MobileAds* network = FirstNetwork();
  if (!network) return;
  Analytics(AdmobEvents::LoadRewardedInterstitialAd_H_ECPM);
  auto completion = OnMainThread<std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>>(
      [](AdmobAdsManager& self, const std::shared_ptr<RewardedInterstitialAd>& ad,
         const std::optional<AdError>& error) { self.adLoadCallbackHighECPM(ad, error); });
  // The callback captures the log and the wrapped completion rather than the manager, and writes
  // the failure line before handing the result over.
  RewardedInterstitialAd::Load(
      *network, ADMOB_ID.RewardedInt, AdRequest{},
      [log = &engine().log(), completion](std::shared_ptr<RewardedInterstitialAd> ad,
                                          const std::optional<AdError>& error) {
        if (error) log->Write("Failed to load the ad. (reason: " + error->message + ")");
        completion(ad, error);
      });
  riAdStatus() = AdsLoadingStatus::Loading;
}

void AdmobAdsManager::adLoadCallbackHighECPM(std::shared_ptr<RewardedInterstitialAd> ad,
                                             const std::optional<AdError>& error) {
  if (error) {
    riAdStatus() = AdsLoadingStatus::NoInventory;
    DebugLog("GR >> Admob:riad:NoInventory_H_Ecpm :: " + error->ToString());
    Analytics(AdmobEvents::RewardedInterstitialNoInventory_H_ECPM);
    return;
  }
  rewardedInterstitialAd = std::move(ad);
  // Each load brings a new ad object, so the events are bound every time, with no guard against
  // binding twice.
  BindRewardedInterstitialEvents();
  rewardedInterstitialHighECPMLoaded = true;
  riAdStatus() = AdsLoadingStatus::Loaded;
}

void AdmobAdsManager::userEarnedRewardCallback(const kits::ads::Reward&) {}

void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
  // The delegate is in place before Show, so it is there when the dismissal handler calls
  // PayReward.
  NotifyReward() = std::move(_delegate);
  Analytics(AdmobEvents::ShowRewardedInterstitialAd_H_ECPM);
  if (IsRewardedInterstitialAdReady())
    rewardedInterstitialAd->Show(&AdmobAdsManager::userEarnedRewardCallback);
}

void AdmobAdsManager::BindRewardedInterstitialEvents() {
  if (!rewardedInterstitialAd || !FirstNetwork()) return;
  RewardedInterstitialAd& ad = *rewardedInterstitialAd;
  // The engine, its log and its class-wide values outlive its networks' threads.
  engine::Engine* runtime = &engine();
  engine::Log* log = &runtime->log();
  ad.OnAdFailedToPresentFullScreenContent +=
      OnMainThread<AdError>([](AdmobAdsManager& self, const AdError&) {
        self.RewardedInterstitialHandleAdFailedToPresentHighECPM();
      });
  // The log line is written straight from the network's callback; the state change is left to the
  // wrapped handler.
  ad.OnAdDidPresentFullScreenContent +=
      [runtime, presented = OnMainThread<>([](AdmobAdsManager& self) {
                  self.RewardedInterstitialHandleAdDidPresentHighECPM();
                })] {
        Logging::Log(*runtime, "Rewarded interstitial ad has presented.");
        presented();
      };
  ad.OnAdDidDismissFullScreenContent +=
      [runtime, dismissed = OnMainThread<>([](AdmobAdsManager& self) {
                  self.RewardedInterstitialHandleAdDidDismissHighECPM();
                })] {
        Logging::Log(*runtime, "Rewarded interstitial ad has dismissed presentation.");
        dismissed();
      };
  ad.OnPaidEvent += [log, paid = OnMainThread<kits::ads::AdValue>(
                              [](AdmobAdsManager& self, const kits::ads::AdValue&) {
                                self.RewardedInterstitialHandlePaidEventHighECPM();
                              })](const kits::ads::AdValue& value) {
    log->Write("Rewarded interstitial ad has received a paid event.");
    paid(value);
  };
}

void AdmobAdsManager::RewardedInterstitialHandleAdFailedToPresentHighECPM() {
  riAdStatus() = AdsLoadingStatus::NotLoaded;
  // The attempt used the ad up: it no longer reads as ready, and the next one is loaded now, as
  // after a dismissal, so a failed show does not leave the kind without an ad for the run.
  rewardedInterstitialHighECPMLoaded = false;
  DebugLog("GR >> Admob:riad:FailedToShow:HCPM");
  LoadRewardedInterstitial();
}

void AdmobAdsManager::RewardedInterstitialHandleAdDidPresentHighECPM() {
  // The loaded flag stays set while the ad is on screen, so LoadRewardedInterstitial returns early
  // until the dismissal clears it.
  riAdStatus() = AdsLoadingStatus::NotLoaded;
  Analytics(AdmobEvents::RewardedInterstitialAdDisplayed_H_ECPM);
}

void AdmobAdsManager::RewardedInterstitialHandleAdDidDismissHighECPM() {
  // Flag and status are reset before the reload: a set flag would make LoadRewardedInterstitial
  // see the used ad as ready and return without loading.
  rewardedInterstitialHighECPMLoaded = false;
  riAdStatus() = AdsLoadingStatus::NotLoaded;
  Analytics(AdmobEvents::RewardedInterstitialAdClosed_H_ECPM);
  PayReward();
  LoadRewardedInterstitial();
}

void AdmobAdsManager::RewardedInterstitialHandlePaidEventHighECPM() {
  DebugLog("GG >> give reward to user after watching riAd_H_Ecpm");
  Analytics(AdmobEvents::RewardedInterstitialAdReward_H_ECPM);
}

}  // namespace silverback
