/*
 * Takes the second network's load and show results and turns them into the status and flags shared
 * with the first network's code. The placement id picks the interstitial or the rewarded-video
 * set, and other ids change no state. Either load result leaves the second network selected, while
 * a failed show or a completed one selects the first network again.
 */
#include "game/ads/admob_ads_manager.h"

#include "kits/ads/vantor/advertisement.h"

namespace silverback {

using kits::ads::AdError;
using kits::ads::AdRequest;
namespace vantor = kits::ads::vantor;

// The second network's listener: the interstitial and rewarded-video placements.

void AdmobAdsManager::OnLoadComplete(const std::string& placementId) {
  EngineLog("Enter1");
  if (placementId == ADMOB_ID.Vantor_Interstitial_ID) {
    iAdStatus() = AdsLoadingStatus::Loaded;
    VantorAds() = true;
    Interstitial_HighEcpm() = false;
  }
  if (placementId == ADMOB_ID.Vantor_RewardedVideo) {
    rAdStatus() = AdsLoadingStatus::Loaded;
    RewardVideo_High_Ecpm() = false;
    VantorRewarded() = true;
  }
}

void AdmobAdsManager::OnLoadFailed(const std::string& placementId, vantor::LoadError error,
                                   const std::string& message) {
  EngineLog("Error loading Ad Unit: " + placementId + " - " + std::string(vantor::ToString(error)) +
            " - " + message);
  if (placementId == ADMOB_ID.Vantor_Interstitial_ID) {
    iAdStatus() = AdsLoadingStatus::NoInventory;
    VantorAds() = true;
    Interstitial_HighEcpm() = false;
  }
  if (placementId == ADMOB_ID.Vantor_RewardedVideo) {
    // LoadRewardedVideo is held back by Loading but not by NoInventory, so a later call can ask
    // this network again.
    rAdStatus() = AdsLoadingStatus::NoInventory;
    RewardVideo_High_Ecpm() = false;
    VantorRewarded() = true;
    EngineLog("Ad_Failed");
  }
}

void AdmobAdsManager::OnShowFailed(const std::string& placementId, vantor::ShowError error,
                                   const std::string& message) {
  EngineLog("Error showing Ad Unit " + placementId + ": " + std::string(vantor::ToString(error)) +
            " - " + message);
  if (placementId == ADMOB_ID.Vantor_Interstitial_ID) {
    iAdStatus() = AdsLoadingStatus::NotLoaded;
    VantorAds() = false;
    Interstitial_HighEcpm() = true;
  }
  if (placementId == ADMOB_ID.Vantor_RewardedVideo) {
    rAdStatus() = AdsLoadingStatus::NotLoaded;
    // With the first network's flag set again, its handlers act on events and the next
    // LoadRewardedVideo goes to it.
    RewardVideo_High_Ecpm() = true;
    VantorRewarded() = false;
  }
}

void AdmobAdsManager::OnShowStart(const std::string&) {}

void AdmobAdsManager::OnShowClick(const std::string&) {}

void AdmobAdsManager::OnShowComplete(const std::string& placementId,
                                     vantor::ShowCompletionState state) {
  if (placementId == ADMOB_ID.Vantor_Interstitial_ID) {
    iAdStatus() = AdsLoadingStatus::NotLoaded;
    Interstitial_HighEcpm() = true;
    VantorAds() = false;
    EngineLog("Ad_completed");
  }
  // Only the Completed state pays the reward; an interstitial's end is handled the same whatever
  // the state.
  if (placementId == ADMOB_ID.Vantor_RewardedVideo &&
      state == vantor::ShowCompletionState::Completed) {
    EngineLog("Vantor Ads Rewarded Ad Completed");
    // The reload below turns these flags round again when its result arrives: OnLoadComplete and
    // OnLoadFailed both clear RewardVideo_High_Ecpm and set VantorRewarded.
    RewardVideo_High_Ecpm() = true;
    VantorRewarded() = false;
    PayReward();
    EngineLog("Ad_completed");
    if (vantor::Advertisement* network = SecondNetwork())
      network->Load(ADMOB_ID.Vantor_RewardedVideo, static_cast<vantor::LoadListener&>(*this));
  }
}

}  // namespace silverback
