/*
 * Brings up the two ad networks and the state the other ad code relies on. Awake settles which
 * manager serves the run and picks its identifier record, and Start then initializes both
 * networks. The first network answers through a callback moved to the main thread, where a ready
 * adapter whose class name matches leads to fresh ad objects and the first loads. The second
 * network reports back to this object as its listener, and here that outcome is only recorded.
 */
#include "game/ads/admob_ads_manager.h"

#include <utility>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ads/admob_log_helper.h"
#include "game/ads/logging.h"
#include "kits/ads/mobile/banner_view.h"
#include "kits/ads/mobile/interstitial_ad.h"
#include "kits/ads/mobile/rewarded_ad.h"
#include "kits/ads/mobile/rewarded_interstitial_ad.h"
#include "kits/ads/vantor/advertisement.h"

namespace silverback {

using kits::ads::AdError;
using kits::ads::AdRequest;
namespace vantor = kits::ads::vantor;
using kits::ads::InterstitialAd;
using kits::ads::RewardedAd;

SB_DEFINE_COMPONENT(AdmobAdsManager);

// The header only forward-declares the ad classes, and destroying the unique_ptr members needs
// them complete, so both are defined here, after the includes of those classes.
AdmobAdsManager::AdmobAdsManager() = default;
AdmobAdsManager::~AdmobAdsManager() = default;

kits::ads::MobileAds* AdmobAdsManager::FirstNetwork() const {
  return engine().FindService<kits::ads::MobileAds>();
}

vantor::Advertisement* AdmobAdsManager::SecondNetwork() const {
  return engine().FindService<vantor::Advertisement>();
}

bool AdmobAdsManager::Online() const {
  return Service<engine::Application>().internetReachability() !=
         engine::NetworkReachability::NotReachable;
}

PendingLoad AdmobAdsManager::Entry(void (AdmobAdsManager::*load)()) {
  return {engine::Ref<AdmobAdsManager>(this), load};
}

void AdmobAdsManager::Analytics(AdmobEvents event) const {
  Admob_LogHelper::LogSender(engine(), event);
}

void AdmobAdsManager::DebugLog(const std::string& line) const {
  Logging::Log(engine(), line);
}

void AdmobAdsManager::EngineLog(const std::string& line) const {
  Log(line);
}

void AdmobAdsManager::PayReward() {
  // Runs a copy, so a reward that stores a new callback in NotifyReward does not destroy the one
  // being run.
  if (RewardUserDelegate reward = NotifyReward()) reward();
}

void AdmobAdsManager::Awake() {
  // The first manager serves the whole run; one brought by a later load of its scene goes.
  if (AdmobAdsManager* serving = instance().get(); serving && serving != this) {
    Destroy(gameObject());
    // Leaves before any shared value is written, so the serving manager's instance and Logs stay
    // as they are.
    return;
  }
  instance() = this;
  Service<engine::Application>().SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  engine().DontDestroyOnLoad(gameObject());
  Logs() = DisableDebugLogs;
  // Has to be set before Start, whose initialization takes the ad units and VantorId from this
  // record.
  ADMOB_ID = EnableTestModeAds ? TestAdmob_ID : AndroidAdmob_ID;
}

void AdmobAdsManager::Start() {
  if (instance().get() != this) return;  // a later copy, on its way out
  InitAdmob();
  InitializeAds();
}

void AdmobAdsManager::InitAdmob() {
  Analytics(AdmobEvents::Initializing);
  kits::ads::MobileAds* network = FirstNetwork();
  // OnMainThread dereferences FirstNetwork(), so a missing network has to be caught before it is
  // called.
  if (!network) return;
  network->Initialize(OnMainThread<kits::ads::InitializationStatus>(
      [](AdmobAdsManager& self, const kits::ads::InitializationStatus& status) {
        for (const auto& [className, adapter] : status.AdapterStatusMap()) {
          if (adapter.initializationState == kits::ads::AdapterState::NotReady) {
            self.DebugLog("GR >> Adapter: " + adapter.description + " not ready.Name=" + className);
          } else {
            self.Analytics(AdmobEvents::Initialized);
            self.MediationAdapterConsent(className);
          }
        }
      }));
}

void AdmobAdsManager::MediationAdapterConsent(std::string AdapterClassname) {
  // The ad objects are made before the loads are asked for, since rewardBasedVideo is null until
  // then. The interstitial gets its object here but no load.
  const auto batch = [this] {
    isAdmobInitialized = true;
    CreateAdsObjects();
    Load_SmallBanner1();
    Load_SmallBanner2();
    LoadMediumBanner();
    LoadRewardedInterstitial();
    LoadRewardedVideo();
  };
  if (AdapterClassname.find("ExampleClass") != std::string::npos) batch();
  if (AdapterClassname.find("MobileAds") != std::string::npos) batch();
}

void AdmobAdsManager::CreateAdsObjects() {
  kits::ads::MobileAds* network = FirstNetwork();
  if (!network) return;
  Interstitial_High_Ecpm = std::make_unique<InterstitialAd>(*network, ADMOB_ID.Intersitial);
  // The flag described the object just replaced; the new one has no handlers attached yet.
  interstitialEventsBound_ = false;
  rewardBasedVideo = std::make_unique<RewardedAd>(*network, ADMOB_ID.RewardedVideo);
  rewardedEventsBound_ = false;
}

void AdmobAdsManager::InitializeAds() {
  if (vantor::Advertisement* network = SecondNetwork())
    network->Initialize(ADMOB_ID.VantorId, EnableTestModeAds,
                        static_cast<vantor::InitializationListener&>(*this));
}

void AdmobAdsManager::OnInitializationComplete() {
  Admob_LogHelper::LogGAEvent(engine(), "Vantor_Ads_initialization_complete");
}

void AdmobAdsManager::OnInitializationFailed(vantor::InitializationError error,
                                             const std::string& message) {
  EngineLog("Vantor Ads Initialization Failed: " + std::string(vantor::ToString(error)) + " - " +
            message);
}

}  // namespace silverback
