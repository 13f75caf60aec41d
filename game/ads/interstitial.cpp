/*
 * Loads and shows the interstitial, choosing the network by two class-wide flags.
 * LoadInterstitialAd queues itself before asking the high tier; a failure flips the flags and
 * calls the queue, so the same method runs again and takes the second network's branch. A success,
 * opening or close takes the queued entry off instead. Closing also replaces the ad object, and
 * its handlers are bound at the next load.
 */
#include "game/ads/admob_ads_manager.h"

#include "engine/core/engine.h"
#include "game/ads/admob_log_helper.h"
#include "kits/ads/mobile/interstitial_ad.h"
#include "kits/ads/vantor/advertisement.h"

namespace silverback {

using kits::ads::AdError;
using kits::ads::AdRequest;
namespace vantor = kits::ads::vantor;
using kits::ads::InterstitialAd;

// The interstitial: the first network's high tier, the second network as its fallback.

bool AdmobAdsManager::IsInterstitialAdReady() {
  return Interstitial_High_Ecpm && Interstitial_High_Ecpm->IsLoaded();
}

void AdmobAdsManager::LoadInterstitialAd() {
  if (!isAdmobInitialized || IsInterstitialAdReady() || iAdStatus() == AdsLoadingStatus::Loading ||
      !Online())
    return;
  if (Interstitial_HighEcpm()) {
    if (!Interstitial_High_Ecpm) return;
    // Queued before the request, so a failure finds the retry in the list.
    Int_Vantor().push_back(Entry(&AdmobAdsManager::LoadInterstitialAd));
    Analytics(AdmobEvents::LoadInterstitial_High_Ecpm);
    BindIntersititialHighEcpmEvents();
    Interstitial_High_Ecpm->LoadAd(AdRequest{});
    // Holds back further loads until one of the handlers changes the status.
    iAdStatus() = AdsLoadingStatus::Loading;
  } else if (VantorAds()) {
    Admob_LogHelper::LogGAEvent(engine(), "Load_Vantor_Int");
    // The manager is its own listener; the cast selects which of its interfaces the network
    // receives.
    if (vantor::Advertisement* network = SecondNetwork())
      network->Load(ADMOB_ID.Vantor_Interstitial_ID, static_cast<vantor::LoadListener&>(*this));
  }
}

void AdmobAdsManager::ShowInterstitialAd() {
  if (!isAdmobInitialized) return;
  if (Interstitial_HighEcpm()) {
    // An ad that is not ready is skipped silently: this starts no load and does not turn to the
    // second network.
    if (IsInterstitialAdReady()) {
      Analytics(AdmobEvents::Interstitial_WillDisplay_High_Ecpm);
      Interstitial_High_Ecpm->Show();
    }
  } else if (VantorAds()) {
    Admob_LogHelper::LogGAEvent(engine(), "Load_Vantor_Int");
    if (vantor::Advertisement* network = SecondNetwork())
      network->Show(ADMOB_ID.Vantor_Interstitial_ID, static_cast<vantor::ShowListener&>(*this));
  }
}

void AdmobAdsManager::BindIntersititialHighEcpmEvents() {
  // Once per object: handlers added again at each load would each run, so every event would be
  // reported, and every pending fallback loaded, once per earlier load.
  if (!Interstitial_High_Ecpm || interstitialEventsBound_ || !FirstNetwork()) return;
  // Belongs to the current ad object, and is cleared when the close handler replaces that object.
  interstitialEventsBound_ = true;
  InterstitialAd& ad = *Interstitial_High_Ecpm;
  ad.OnAdLoaded += OnMainThread<>([](AdmobAdsManager& self) { self.HandleOnAdLoaded_High_Ecpm(); });
  ad.OnAdFailedToLoad += OnMainThread<AdError>([](AdmobAdsManager& self, const AdError& error) {
    self.HandleOnAdFailedToLoad_High_Ecpm(error);
  });
  ad.OnAdOpening +=
      OnMainThread<>([](AdmobAdsManager& self) { self.HandleOnAdOpened_High_Ecpm(); });
  ad.OnAdClosed += OnMainThread<>([](AdmobAdsManager& self) { self.HandleOnAdClosed_High_Ecpm(); });
}

void AdmobAdsManager::HandleOnAdLoaded_High_Ecpm() {
  // Ignores a result that arrives after the high tier was given up.
  if (!Interstitial_HighEcpm()) return;
  iAdStatus() = AdsLoadingStatus::Loaded;
  Analytics(AdmobEvents::Interstitial_Loaded_High_Ecpm);
  RemoveOne(Int_Vantor(), Entry(&AdmobAdsManager::LoadInterstitialAd));
  Interstitial_HighEcpm() = true;
  VantorAds() = false;
}

void AdmobAdsManager::HandleOnAdFailedToLoad_High_Ecpm(const AdError& error) {
  if (!Interstitial_HighEcpm()) return;
  iAdStatus() = AdsLoadingStatus::NoInventory;
  DebugLog("GR >> Admob:iad:NoInventory_H_Ecpm :: " + error.ToString());
  Analytics(AdmobEvents::Interstitial_NoInventory_High_Ecpm);
  // The flags must change before the queue is called. The repeated load then passes its guards,
  // since NoInventory is not Loading, and takes the second branch. No handler here turns the high
  // tier back on afterwards, because those that set its flag return first when it is false.
  Interstitial_HighEcpm() = false;
  VantorAds() = true;
  CallAll(Int_Vantor());
}

void AdmobAdsManager::HandleOnAdOpened_High_Ecpm() {
  // Reset even when the high tier is off, so the status no longer claims a loaded ad once it is on
  // screen.
  iAdStatus() = AdsLoadingStatus::NotLoaded;
  if (!Interstitial_HighEcpm()) return;
  Analytics(AdmobEvents::Interstitial_Displayed_High_Ecpm);
  RemoveOne(Int_Vantor(), Entry(&AdmobAdsManager::LoadInterstitialAd));
}

void AdmobAdsManager::HandleOnAdClosed_High_Ecpm() {
  Analytics(AdmobEvents::Interstitial_Closed_High_Ecpm);
  iAdStatus() = AdsLoadingStatus::NotLoaded;
  if (!Interstitial_HighEcpm()) return;
  if (kits::ads::MobileAds* network = FirstNetwork()) {
    Interstitial_High_Ecpm = std::make_unique<InterstitialAd>(*network, ADMOB_ID.Intersitial);
    // The new object has no handlers yet, so the next load must bind them. Without a network the
    // old object stays, and so does its bound mark.
    interstitialEventsBound_ = false;
  }
  RemoveOne(Int_Vantor(), Entry(&AdmobAdsManager::LoadInterstitialAd));
  Interstitial_HighEcpm() = true;
  VantorAds() = false;
}

}  // namespace silverback
