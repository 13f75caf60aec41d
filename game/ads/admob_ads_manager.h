#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/ads/admob_events.h"
#include "game/ads/admob_id.h"
#include "game/ads/handler.h"
#include "game/ads/pending_load.h"
#include "kits/ads/mobile/ad_types.h"
#include "kits/ads/mobile/mobile_ads.h"
#include "kits/ads/vantor/listeners.h"

namespace kits::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
namespace vantor {
class Advertisement;
}
}  // namespace kits::ads

namespace silverback {

struct BannerKind;
struct BannerReport;
struct BannerTier;

// The ad facade over the two ad networks. Each kind of ad is loaded from its first price tier;
// when that finds no inventory the kind falls back at once (interstitials and rewarded videos to
// the second network, banners to their low tier) and loads from there. Banners stay on their low
// tier for the run; interstitials and rewarded videos come back to the first network once the
// fallback has shown an ad. Every step is reported as an analytics event and a diagnostic line.
//
// The first network's events arrive on its own thread: each handler only hands its work to the
// network's main-thread dispatcher, which runs it in the next frame update. The second network
// calls its listeners on the main thread. The object survives scene loads.
class AdmobAdsManager : public Handler,
                        public kits::ads::vantor::InitializationListener,
                        public kits::ads::vantor::LoadListener,
                        public kits::ads::vantor::ShowListener {
  SB_COMPONENT(AdmobAdsManager, Handler)
 public:
  // Both records start empty; the scene fills them.
  AdmobAdsManager();
  ~AdmobAdsManager() override;

  SB_FIELD(AdPosition, banner1) = AdPosition::Bottom;
  SB_FIELD(AdPosition, banner2) = AdPosition::Top;
  SB_FIELD(ADMobID, AndroidAdmob_ID);
  SB_FIELD(ADMobID, TestAdmob_ID);
  // The record in use: the test one when EnableTestModeAds is set.
  SB_FIELD(ADMobID, ADMOB_ID);
  SB_FIELD(bool, isAdmobInitialized) = false;
  SB_FIELD(bool, rewardedInterstitialHighECPMLoaded) = false;

  // The first network's ad objects.
  std::unique_ptr<kits::ads::InterstitialAd> Interstitial_High_Ecpm;
  std::unique_ptr<kits::ads::BannerView> SmallBanner_L_Medium_Ecpm;
  std::unique_ptr<kits::ads::BannerView> SmallBanner_L_Low_ECPM;
  std::unique_ptr<kits::ads::BannerView> SmallBanner_R_Medium_Ecpm;
  std::unique_ptr<kits::ads::BannerView> SmallBanner_R_Low_ECPM;
  std::unique_ptr<kits::ads::BannerView> MediumBannerMediumEcpm;
  std::unique_ptr<kits::ads::BannerView> MediumBannerLowEcpm;
  std::unique_ptr<kits::ads::RewardedAd> rewardBasedVideo;
  std::shared_ptr<kits::ads::RewardedInterstitialAd> rewardedInterstitialAd;

  // The manager that serves the run; a copy brought by a later scene goes at once.
  SB_CLASS_FIELD(engine::Ref<AdmobAdsManager>, instance);
  // One value each per engine, kept across scene loads.
  SB_CLASS_FIELD(bool, isSmallBannerLoadedFirst) = false;
  SB_CLASS_FIELD(bool, isSmallBannerLoadedSecond) = false;
  SB_CLASS_FIELD(bool, isMediumBannerLoaded) = false;
  // Price tiers: one flag of each pair is set at rest.
  SB_CLASS_FIELD(bool, Interstitial_HighEcpm) = true;
  SB_CLASS_FIELD(bool, VantorAds) = false;
  SB_CLASS_FIELD(bool, FirstBanner_Medium_Ecpm) = true;
  SB_CLASS_FIELD(bool, FirstBanner_Low_Ecpm) = false;
  SB_CLASS_FIELD(bool, SecondBanner_Medium_Ecpm) = true;
  SB_CLASS_FIELD(bool, SecondBanner_Low_Ecpm) = false;
  SB_CLASS_FIELD(bool, MediumBanner_Medium_Ecpm) = true;
  SB_CLASS_FIELD(bool, MediumBanner_Low_Ecpm) = false;
  SB_CLASS_FIELD(bool, RewardVideo_High_Ecpm) = true;
  SB_CLASS_FIELD(bool, VantorRewarded) = false;
  // Pending fallbacks: an entry per first-tier load; a first-tier failure runs them all, and
  // the events that show the first tier answered remove one each.
  SB_CLASS_FIELD(std::vector<InterstitialVantor>, Int_Vantor);
  SB_CLASS_FIELD(std::vector<SmallFirstBannerLow>, First_Small_Banner_Low_Ecpm);
  SB_CLASS_FIELD(std::vector<SmallBannr2ndLowEcmp>, Second_Small_banner_Low_Ecpm);
  SB_CLASS_FIELD(std::vector<MediumBannerLowECPM>, MediumbannerLowEcpm);
  SB_CLASS_FIELD(std::vector<RewardVideoVantor>, RewardVideo_Vantor);
  // Silences the ad code's diagnostic lines (Logging); a copy of DisableDebugLogs.
  SB_CLASS_FIELD(bool, Logs) = true;
  // The reward callback of the last rewarded show request; replaced by each, never cleared.
  SB_CLASS_FIELD(RewardUserDelegate, NotifyReward);

  void Awake() override;
  void Start() override;

  // The facade.
  bool IsInterstitialAdReady() override;
  void ShowInterstitialAd() override;
  void LoadInterstitialAd() override;
  bool IsSmallFirstBannerReady() override;
  void Load_SmallBanner1() override;
  void Show_SmallBanner1() override;
  void Hide_SmallBanner1Event() override;
  bool IsSecondBannerReady() override;
  void Load_SmallBanner2() override;
  void Show_SmallBanner2() override;
  void Hide_SmallBanner2Event() override;
  bool IsMediumBannerReady() override;
  void LoadMediumBanner() override;
  void ShowMediumBanner(AdPosition pos) override;
  void HideMediumBannerEvent() override;
  bool IsRewardedAdReady() override;
  void LoadRewardedVideo() override;
  void ShowRewardedVideo(RewardUserDelegate _delegate) override;
  void LoadRewardedInterstitial() override;
  void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) override;
  bool IsRewardedInterstitialAdReady() override;
  SB_METHOD(void, ShowBanner)();

  // Start-up.
  SB_METHOD(void, InitAdmob)();
  SB_METHOD(void, InitializeAds)();
  SB_METHOD(void, MediationAdapterConsent)(std::string AdapterClassname);
  SB_METHOD(void, CreateAdsObjects)();

  // The second network's listener.
  void OnInitializationComplete() override;
  void OnInitializationFailed(kits::ads::vantor::InitializationError error,
                              const std::string& message) override;
  void OnLoadComplete(const std::string& placementId) override;
  void OnLoadFailed(const std::string& placementId, kits::ads::vantor::LoadError error,
                    const std::string& message) override;
  void OnShowFailed(const std::string& placementId, kits::ads::vantor::ShowError error,
                    const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId,
                      kits::ads::vantor::ShowCompletionState state) override;

  // Completion of a rewarded-interstitial load, on the main thread.
  void adLoadCallbackHighECPM(std::shared_ptr<kits::ads::RewardedInterstitialAd> ad,
                              const std::optional<kits::ads::AdError>& error);
  // Given to the rewarded-interstitial show; the reward is paid on dismissal instead.
  static void userEarnedRewardCallback(const kits::ads::Reward& reward);

 private:
  // The three banners, each a medium and a low tier described by a BannerKind (banner_tiers.h).
  void Load(const BannerKind& banner);
  void Show(const BannerKind& banner, AdPosition position);
  void Hide(const BannerKind& banner);
  void Bind(const BannerKind& banner, const BannerTier& tier);
  void Loaded(const BannerKind& banner, const BannerTier& tier);
  void FailedToLoad(const BannerKind& banner, const BannerTier& tier,
                    const kits::ads::AdError& error);
  void Opened(const BannerKind& banner, const BannerTier& tier);
  void Closed(const BannerKind& banner, const BannerTier& tier);
  void Report(const BannerReport& report) const;

  // Binders: attach the first network's handlers to an ad object, once per object.
  void BindIntersititialHighEcpmEvents();
  void BindRewardedEvents_H_Ecpm();
  void BindRewardedInterstitialEvents();

  // The first network's handlers: what each event does, on the main thread.
  void HandleOnAdLoaded_High_Ecpm();
  void HandleOnAdFailedToLoad_High_Ecpm(const kits::ads::AdError& error);
  void HandleOnAdOpened_High_Ecpm();
  void HandleOnAdClosed_High_Ecpm();
  void HandleRewardBasedVideoLoaded_H_Ecpm();
  void HandleRewardBasedVideoFailedToLoad_H_Ecpm(const kits::ads::AdError& error);
  void HandleRewardBasedVideoFailedToShow_H_Ecpm();
  void HandleRewardBasedVideoOpened_H_Ecpm();
  void HandleRewardBasedVideoRewarded_H_Ecpm();
  void HandleRewardBasedVideoClosed_H_Ecpm();
  void RewardedInterstitialHandleAdFailedToPresentHighECPM();
  void RewardedInterstitialHandleAdDidPresentHighECPM();
  void RewardedInterstitialHandleAdDidDismissHighECPM();
  void RewardedInterstitialHandlePaidEventHighECPM();

  // A first-network handler: on the network thread it only hands `effects` to the dispatcher,
  // to run on the main thread while this manager lives.
  template <class... Args, class Effects>
  auto OnMainThread(Effects effects);

  kits::ads::MobileAds* FirstNetwork() const;
  kits::ads::vantor::Advertisement* SecondNetwork() const;
  bool Online() const;
  PendingLoad Entry(void (AdmobAdsManager::*load)());
  // Calls the reward callback stored by the last rewarded show request, when there is one.
  void PayReward();
  void Analytics(AdmobEvents event) const;
  void DebugLog(const std::string& line) const;
  void EngineLog(const std::string& line) const;

  bool interstitialEventsBound_ = false;
  bool rewardedEventsBound_ = false;
};

template <class... Args, class Effects>
auto AdmobAdsManager::OnMainThread(Effects effects) {
  // The dispatcher belongs to the network, whose thread is the only one that runs this.
  return [dispatcher = &FirstNetwork()->dispatcher(), self = engine::Ref<AdmobAdsManager>(this),
          effects](const Args&... args) {
    dispatcher->Enqueue([self, effects, args...] {
      if (AdmobAdsManager* manager = self.get()) effects(*manager, args...);
    });
  };
}

}  // namespace silverback
