#include "game/ads/admob_ads_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ads/admob_log_helper.h"
#include "game/ads/logging.h"
#include "kits/ads/mobile/banner_view.h"
#include "kits/ads/mobile/interstitial_ad.h"
#include "kits/ads/mobile/mobile_ads.h"
#include "kits/ads/mobile/rewarded_ad.h"
#include "kits/ads/mobile/rewarded_interstitial_ad.h"
#include "kits/ads/vantor/advertisement.h"

namespace silverback {

using kits::ads::AdError;
using kits::ads::AdRequest;
using kits::ads::AdSize;
using kits::ads::BannerView;
using kits::ads::InterstitialAd;
using kits::ads::RewardedAd;
using kits::ads::RewardedInterstitialAd;
namespace vantor = kits::ads::vantor;

SB_DEFINE_COMPONENT(AdmobAdsManager);

namespace {

void RemoveOne(std::vector<PendingLoad>& list, const PendingLoad& entry) {
  const auto found = std::find(list.begin(), list.end(), entry);
  if (found != list.end()) list.erase(found);
}

// Runs every entry in order. A copy: an entry's load may change the list.
void CallAll(const std::vector<PendingLoad>& list) {
  const std::vector<PendingLoad> entries = list;
  for (const PendingLoad& entry : entries)
    entry();
}

void Notify(engine::Engine& engine) {
  if (RewardUserDelegate reward = AdmobAdsManager::NotifyReward(engine)) reward();
}

}  // namespace

void PendingLoad::operator()() const {
  if (AdmobAdsManager* target = manager.get()) (target->*load)();
}

bool PendingLoad::operator==(const PendingLoad& other) const {
  return manager == other.manager && load == other.load;
}

AdmobAdsManager::AdmobAdsManager() = default;
AdmobAdsManager::~AdmobAdsManager() = default;

// ---------------------------------------------------------------------------------------------
// Helpers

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

// ---------------------------------------------------------------------------------------------
// Start-up

void AdmobAdsManager::Awake() {
  Service<engine::Application>().SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  engine().DontDestroyOnLoad(gameObject());
  Logs() = DisableDebugLogs;
  ADMOB_ID = EnableTestModeAds ? TestAdmob_ID : AndroidAdmob_ID;
}

void AdmobAdsManager::Start() {
  InitAdmob();
  InitializeAds();
}

void AdmobAdsManager::InitAdmob() {
  Analytics(AdmobEvents::Initializing);
  kits::ads::MobileAds* network = FirstNetwork();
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

// ---------------------------------------------------------------------------------------------
// Interstitial

bool AdmobAdsManager::IsInterstitialAdReady() {
  return Interstitial_High_Ecpm && Interstitial_High_Ecpm->IsLoaded();
}

void AdmobAdsManager::LoadInterstitialAd() {
  if (!isAdmobInitialized || IsInterstitialAdReady() || iAdStatus() == AdsLoadingStatus::Loading ||
      !Online())
    return;
  if (Interstitial_HighEcpm()) {
    if (!Interstitial_High_Ecpm) return;
    Int_Vantor().push_back(Entry(&AdmobAdsManager::LoadInterstitialAd));
    Analytics(AdmobEvents::LoadInterstitial_High_Ecpm);
    BindIntersititialHighEcpmEvents();
    Interstitial_High_Ecpm->LoadAd(AdRequest{});
    iAdStatus() = AdsLoadingStatus::Loading;
  } else if (VantorAds()) {
    Admob_LogHelper::LogGAEvent(engine(), "Load_Vantor_Int");
    if (vantor::Advertisement* network = SecondNetwork())
      network->Load(ADMOB_ID.Vantor_Interstitial_ID, static_cast<vantor::LoadListener&>(*this));
  }
}

void AdmobAdsManager::ShowInterstitialAd() {
  if (!isAdmobInitialized) return;
  if (Interstitial_HighEcpm()) {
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
  Interstitial_HighEcpm() = false;
  VantorAds() = true;
  CallAll(Int_Vantor());
}

void AdmobAdsManager::HandleOnAdOpened_High_Ecpm() {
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
    interstitialEventsBound_ = false;
  }
  RemoveOne(Int_Vantor(), Entry(&AdmobAdsManager::LoadInterstitialAd));
  Interstitial_HighEcpm() = true;
  VantorAds() = false;
}

// ---------------------------------------------------------------------------------------------
// The second network's listener: interstitial and rewarded-video placements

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
  if (placementId == ADMOB_ID.Vantor_RewardedVideo &&
      state == vantor::ShowCompletionState::Completed) {
    EngineLog("Vantor Ads Rewarded Ad Completed");
    RewardVideo_High_Ecpm() = true;
    VantorRewarded() = false;
    Notify(engine());
    EngineLog("Ad_completed");
    if (vantor::Advertisement* network = SecondNetwork())
      network->Load(ADMOB_ID.Vantor_RewardedVideo, static_cast<vantor::LoadListener&>(*this));
  }
}

// ---------------------------------------------------------------------------------------------
// Small banners

bool AdmobAdsManager::IsSmallFirstBannerReady() {
  return isSmallBannerLoadedFirst();
}

bool AdmobAdsManager::IsSecondBannerReady() {
  return isSmallBannerLoadedSecond();
}

void AdmobAdsManager::Load_SmallBanner1() {
  if (IsSmallFirstBannerReady() || smallBannerStatus() == AdsLoadingStatus::Loading || !Online())
    return;
  kits::ads::MobileAds* network = FirstNetwork();
  if (!network) return;
  if (FirstBanner_Medium_Ecpm()) {
    SmallBanner_L_Medium_Ecpm = std::make_unique<BannerView>(
        *network, ADMOB_ID.SmallBanner_1_Medium_Ecpm, AdSize::Banner(), banner1);
    First_Small_Banner_Low_Ecpm().push_back(Entry(&AdmobAdsManager::Load_SmallBanner1));
    DebugLog("FirstSmallBanner_M_Ecpm");
    BindSmallBannerFirstMediumEcpm();
    SmallBanner_L_Medium_Ecpm->LoadAd(AdRequest{});
    SmallBanner_L_Medium_Ecpm->Hide();
  } else if (FirstBanner_Low_Ecpm()) {
    SmallBanner_L_Low_ECPM = std::make_unique<BannerView>(
        *network, ADMOB_ID.Small_banners_1_Low_Ecpm, AdSize::Banner(), banner1);
    DebugLog("FirstSmallBanner_L_Ecpm");
    BindSmallBannerFirst();
    SmallBanner_L_Low_ECPM->LoadAd(AdRequest{});
    SmallBanner_L_Low_ECPM->Hide();
  }
}

void AdmobAdsManager::Load_SmallBanner2() {
  if (IsSecondBannerReady() || small2ndBannerStatus() == AdsLoadingStatus::Loading || !Online())
    return;
  kits::ads::MobileAds* network = FirstNetwork();
  if (!network) return;
  if (SecondBanner_Medium_Ecpm()) {
    SmallBanner_R_Medium_Ecpm = std::make_unique<BannerView>(
        *network, ADMOB_ID.SmallBanner_2_Medium_Ecpm, AdSize::Banner(), banner2);
    Second_Small_banner_Low_Ecpm().push_back(Entry(&AdmobAdsManager::Load_SmallBanner2));
    DebugLog("SecondSmallBanner_M_Ecpm");
    BindSmallBannerSecondMediumEcpm();
    SmallBanner_R_Medium_Ecpm->LoadAd(AdRequest{});
    SmallBanner_R_Medium_Ecpm->Hide();
  } else if (SecondBanner_Low_Ecpm()) {
    SmallBanner_R_Low_ECPM = std::make_unique<BannerView>(
        *network, ADMOB_ID.Small_banners_2_Low_Ecpm, AdSize::Banner(), banner2);
    DebugLog("SecondSmallBanner_L_Ecpm");
    BindSmallBannerSecondEcpm();
    SmallBanner_R_Low_ECPM->LoadAd(AdRequest{});
    SmallBanner_R_Low_ECPM->Hide();
  }
}

void AdmobAdsManager::Show_SmallBanner1() {
  try {
    Hide_SmallBanner1Event();
    if (!isAdmobInitialized) return;
    if (FirstBanner_Medium_Ecpm()) {
      if (SmallBanner_L_Medium_Ecpm) {
        DebugLog("GR >> FirstBanner_Medium_Ecpm_Show");
        SmallBanner_L_Medium_Ecpm->Hide();
        SmallBanner_L_Medium_Ecpm->Show();
        SmallBanner_L_Medium_Ecpm->SetPosition(banner1);
      }
    } else if (FirstBanner_Low_Ecpm()) {
      if (SmallBanner_L_Low_ECPM) {
        SmallBanner_L_Low_ECPM->Hide();
        DebugLog("GR >> SmallBanner_First_ECPM_Show");
        SmallBanner_L_Low_ECPM->Show();
        SmallBanner_L_Low_ECPM->SetPosition(banner1);
      }
    } else {
      Load_SmallBanner1();
    }
  } catch (const std::exception& error) {
    DebugLog(std::string("Small Banner Error: ") + error.what());
  }
}

void AdmobAdsManager::Show_SmallBanner2() {
  try {
    Hide_SmallBanner2Event();
    if (!isAdmobInitialized) return;
    if (SecondBanner_Medium_Ecpm()) {
      if (SmallBanner_R_Medium_Ecpm) {
        SmallBanner_R_Medium_Ecpm->Hide();
        SmallBanner_R_Medium_Ecpm->Show();
        SmallBanner_R_Medium_Ecpm->SetPosition(banner2);
        DebugLog("GR >> SecondBanner_Medium__Ecpm_Show");
      }
    } else if (SecondBanner_Low_Ecpm()) {
      if (SmallBanner_R_Low_ECPM) {
        SmallBanner_R_Low_ECPM->Hide();
        SmallBanner_R_Low_ECPM->Show();
        SmallBanner_R_Low_ECPM->SetPosition(banner2);
        DebugLog("GR >> SecondBanner_Low_Ecpm_Show");
      }
    } else {
      Load_SmallBanner2();
    }
  } catch (const std::exception& error) {
    DebugLog(std::string("Small Banner Error: ") + error.what());
  }
}

void AdmobAdsManager::ShowBanner() {
  Show_SmallBanner1();
}

void AdmobAdsManager::Hide_SmallBanner1Event() {
  if (SmallBanner_L_Medium_Ecpm) {
    SmallBanner_L_Medium_Ecpm->Hide();
    DebugLog("GR >> Admob:smallBanner:Hide_M_Ecpm");
  }
  if (SmallBanner_L_Low_ECPM) {
    DebugLog("GR >> Admob:smallBanner:Hide_L_Ecpm");
    SmallBanner_L_Low_ECPM->Hide();
  }
}

void AdmobAdsManager::Hide_SmallBanner2Event() {
  if (SmallBanner_R_Medium_Ecpm) {
    SmallBanner_R_Medium_Ecpm->Hide();
    DebugLog("GR >> Admob:smallBanner:Hide_M_Ecpm");
  }
  if (SmallBanner_R_Low_ECPM) {
    DebugLog("GR >> Admob:smallBanner:Hide_L_Ecpm");
    SmallBanner_R_Low_ECPM->Hide();
  }
}

void AdmobAdsManager::BindSmallBannerFirstMediumEcpm() {
  if (!SmallBanner_L_Medium_Ecpm || !FirstNetwork()) return;
  SmallBanner_L_Medium_Ecpm->OnAdLoaded += OnMainThread<>(
      [](AdmobAdsManager& self) { self.SmallBanner_HandleOnAdLoaded_First_Medium_Ecpm(); });
  SmallBanner_L_Medium_Ecpm->OnAdFailedToLoad +=
      OnMainThread<AdError>([](AdmobAdsManager& self, const AdError&) {
        self.SmallBanner_HandleOnAdFailedToLoad_First_Medium_Ecpm();
      });
}

void AdmobAdsManager::BindSmallBannerFirst() {
  if (!SmallBanner_L_Low_ECPM || !FirstNetwork()) return;
  SmallBanner_L_Low_ECPM->OnAdLoaded += OnMainThread<>(
      [](AdmobAdsManager& self) { self.SmallBanner_HandleOnAdLoaded_First_Low_Ecpm(); });
  SmallBanner_L_Low_ECPM->OnAdFailedToLoad +=
      OnMainThread<AdError>([](AdmobAdsManager& self, const AdError&) {
        self.SmallBanner_HandleOnAdFailedToLoad_First_Low_Ecpm();
      });
}

void AdmobAdsManager::BindSmallBannerSecondMediumEcpm() {
  if (!SmallBanner_R_Medium_Ecpm || !FirstNetwork()) return;
  SmallBanner_R_Medium_Ecpm->OnAdLoaded += OnMainThread<>(
      [](AdmobAdsManager& self) { self.SmallBanner_HandleOnAdLoaded_Second_Medium_Ecpm(); });
  SmallBanner_R_Medium_Ecpm->OnAdFailedToLoad +=
      OnMainThread<AdError>([](AdmobAdsManager& self, const AdError&) {
        self.SmallBanner_HandleOnAdFailedToLoad_Second_Medium_Ecpm();
      });
}

void AdmobAdsManager::BindSmallBannerSecondEcpm() {
  if (!SmallBanner_R_Low_ECPM || !FirstNetwork()) return;
  SmallBanner_R_Low_ECPM->OnAdLoaded += OnMainThread<>(
      [](AdmobAdsManager& self) { self.SmallBanner_HandleOnAdLoaded_Second_Low_Ecpm(); });
  SmallBanner_R_Low_ECPM->OnAdFailedToLoad +=
      OnMainThread<AdError>([](AdmobAdsManager& self, const AdError&) {
        self.SmallBanner_HandleOnAdFailedToLoad_Second_Low_Ecpm();
      });
}

void AdmobAdsManager::SmallBanner_HandleOnAdLoaded_First_Medium_Ecpm() {
  if (!FirstBanner_Medium_Ecpm()) return;
  smallBannerStatus() = AdsLoadingStatus::Loaded;
  RemoveOne(First_Small_Banner_Low_Ecpm(), Entry(&AdmobAdsManager::Load_SmallBanner1));
  DebugLog("GR >> FirstSmallBanner_M_Loaded_Ecpm");
  isSmallBannerLoadedFirst() = true;
  FirstBanner_Medium_Ecpm() = true;
  FirstBanner_Low_Ecpm() = false;
}

void AdmobAdsManager::SmallBanner_HandleOnAdFailedToLoad_First_Medium_Ecpm() {
  if (!FirstBanner_Medium_Ecpm()) return;
  smallBannerStatus() = AdsLoadingStatus::NoInventory;
  DebugLog("GR >> FirstSmallBanner_M_Fail_Ecpm");
  isSmallBannerLoadedFirst() = false;
  FirstBanner_Medium_Ecpm() = false;
  FirstBanner_Low_Ecpm() = true;
  CallAll(First_Small_Banner_Low_Ecpm());
}

void AdmobAdsManager::SmallBanner_HandleOnAdLoaded_First_Low_Ecpm() {
  if (!FirstBanner_Low_Ecpm()) return;
  smallBannerStatus() = AdsLoadingStatus::Loaded;
  isSmallBannerLoadedFirst() = true;
  FirstBanner_Medium_Ecpm() = false;
  FirstBanner_Low_Ecpm() = true;
  DebugLog("GR >> FirstSmallBanner_l_Loaded_Ecpm");
}

void AdmobAdsManager::SmallBanner_HandleOnAdFailedToLoad_First_Low_Ecpm() {
  if (!FirstBanner_Low_Ecpm()) return;
  smallBannerStatus() = AdsLoadingStatus::NoInventory;
  DebugLog("GR >> FirstSmallBanner_l_Fail_Ecpm");
  isSmallBannerLoadedFirst() = false;
}

void AdmobAdsManager::SmallBanner_HandleOnAdLoaded_Second_Medium_Ecpm() {
  if (!SecondBanner_Medium_Ecpm()) return;
  small2ndBannerStatus() = AdsLoadingStatus::Loaded;
  RemoveOne(Second_Small_banner_Low_Ecpm(), Entry(&AdmobAdsManager::Load_SmallBanner2));
  DebugLog("GR >> 2ndSmallBanner_M_Loaded_Ecpm");
  isSmallBannerLoadedSecond() = true;
  SecondBanner_Medium_Ecpm() = true;
  SecondBanner_Low_Ecpm() = false;
}

void AdmobAdsManager::SmallBanner_HandleOnAdFailedToLoad_Second_Medium_Ecpm() {
  if (!SecondBanner_Medium_Ecpm()) return;
  small2ndBannerStatus() = AdsLoadingStatus::NoInventory;
  DebugLog("GR >> 2ndSmallBanner_M_Failed_Ecpm");
  isSmallBannerLoadedSecond() = false;
  SecondBanner_Medium_Ecpm() = false;
  SecondBanner_Low_Ecpm() = true;
  CallAll(Second_Small_banner_Low_Ecpm());
}

void AdmobAdsManager::SmallBanner_HandleOnAdLoaded_Second_Low_Ecpm() {
  if (!SecondBanner_Low_Ecpm()) return;
  small2ndBannerStatus() = AdsLoadingStatus::Loaded;
  isSmallBannerLoadedSecond() = true;
  SecondBanner_Medium_Ecpm() = false;
  SecondBanner_Low_Ecpm() = true;
  DebugLog("GR >> 2ndSmallBanner_l_Loaded_Ecpm");
}

void AdmobAdsManager::SmallBanner_HandleOnAdFailedToLoad_Second_Low_Ecpm() {
  if (!SecondBanner_Low_Ecpm()) return;
  small2ndBannerStatus() = AdsLoadingStatus::NoInventory;
  DebugLog("GR >> 2ndSmallBanner_l_Fail_Ecpm");
  isSmallBannerLoadedSecond() = false;
}

// ---------------------------------------------------------------------------------------------
// Medium-rectangle banner

bool AdmobAdsManager::IsMediumBannerReady() {
  return isMediumBannerLoaded();
}

void AdmobAdsManager::LoadMediumBanner() {
  if (IsMediumBannerReady() || mediumBannerStatus() == AdsLoadingStatus::Loading || !Online())
    return;
  kits::ads::MobileAds* network = FirstNetwork();
  if (!network) return;
  if (MediumBanner_Medium_Ecpm()) {
    MediumbannerLowEcpm().push_back(Entry(&AdmobAdsManager::LoadMediumBanner));
    Analytics(AdmobEvents::MediumBanner_Load_MediumEcpm);
    MediumBannerMediumEcpm =
        std::make_unique<BannerView>(*network, ADMOB_ID.MediumBanner_Medium_Ecpm,
                                     AdSize::MediumRectangle(), AdPosition::BottomLeft);
    BindMediumBannerEvents_M_Ecpm();
    MediumBannerMediumEcpm->LoadAd(AdRequest{});
    MediumBannerMediumEcpm->Hide();
  } else if (MediumBanner_Low_Ecpm()) {
    Analytics(AdmobEvents::MediumBanner_Load_LowEcpm);
    MediumBannerLowEcpm =
        std::make_unique<BannerView>(*network, ADMOB_ID.MediumBanner_Low_Ecpm,
                                     AdSize::MediumRectangle(), AdPosition::BottomLeft);
    BindMediumBannerEvents_L_Ecpm();
    MediumBannerLowEcpm->LoadAd(AdRequest{});
    MediumBannerLowEcpm->Hide();
  }
}

void AdmobAdsManager::ShowMediumBanner(AdPosition pos) {
  try {
    if (!isAdmobInitialized) return;
    if (MediumBanner_Medium_Ecpm()) {
      Analytics(AdmobEvents::MediumBanner_Show_MediumEcpm);
      if (MediumBannerMediumEcpm) {
        MediumBannerMediumEcpm->Hide();
        MediumBannerMediumEcpm->Show();
        MediumBannerMediumEcpm->SetPosition(pos);
      }
    } else if (MediumBanner_Low_Ecpm()) {
      Analytics(AdmobEvents::MediumBanner_Show_LowEcpm);
      if (MediumBannerLowEcpm) {
        MediumBannerLowEcpm->Hide();
        MediumBannerLowEcpm->Show();
        MediumBannerLowEcpm->SetPosition(pos);
      }
    }
  } catch (const std::exception& error) {
    DebugLog(std::string("Medium Banner Error: ") + error.what());
  }
}

void AdmobAdsManager::HideMediumBannerEvent() {
  for (const std::unique_ptr<BannerView>* view : {&MediumBannerMediumEcpm, &MediumBannerLowEcpm}) {
    if (!*view) continue;
    DebugLog("GR >> Admob:mediumBanner:Hide_M_Ecpm");
    (*view)->Hide();
  }
}

void AdmobAdsManager::BindMediumBannerEvents_M_Ecpm() {
  if (!MediumBannerMediumEcpm || !FirstNetwork()) return;
  BannerView& view = *MediumBannerMediumEcpm;
  view.OnAdLoaded +=
      OnMainThread<>([](AdmobAdsManager& self) { self.MediumBanner_HandleOnAdLoaded_M_Ecpm(); });
  view.OnAdFailedToLoad += OnMainThread<AdError>([](AdmobAdsManager& self, const AdError& error) {
    self.MediumBanner_HandleOnAdFailedToLoad_M_Ecpm(error);
  });
  view.OnAdOpening +=
      OnMainThread<>([](AdmobAdsManager& self) { self.MediumBanner_HandleOnAdOpened_M_Ecpm(); });
  view.OnAdClosed +=
      OnMainThread<>([](AdmobAdsManager& self) { self.MediumBanner_HandleOnAdClosed_M_Ecpm(); });
}

void AdmobAdsManager::BindMediumBannerEvents_L_Ecpm() {
  if (!MediumBannerLowEcpm || !FirstNetwork()) return;
  BannerView& view = *MediumBannerLowEcpm;
  view.OnAdLoaded +=
      OnMainThread<>([](AdmobAdsManager& self) { self.MediumBanner_HandleOnAdLoaded_L_Ecpm(); });
  view.OnAdFailedToLoad += OnMainThread<AdError>([](AdmobAdsManager& self, const AdError& error) {
    self.MediumBanner_HandleOnAdFailedToLoad_L_Ecpm(error);
  });
  view.OnAdOpening +=
      OnMainThread<>([](AdmobAdsManager& self) { self.MediumBanner_HandleOnAdOpened_L_Ecpm(); });
  view.OnAdClosed +=
      OnMainThread<>([](AdmobAdsManager& self) { self.MediumBanner_HandleOnAdClosed_L_Ecpm(); });
}

void AdmobAdsManager::MediumBanner_HandleOnAdLoaded_M_Ecpm() {
  if (!MediumBanner_Medium_Ecpm()) return;
  mediumBannerStatus() = AdsLoadingStatus::Loaded;
  Analytics(AdmobEvents::MediumBanner_Loaded_MediumEcpm);
  RemoveOne(MediumbannerLowEcpm(), Entry(&AdmobAdsManager::LoadMediumBanner));
  isMediumBannerLoaded() = true;
}

void AdmobAdsManager::MediumBanner_HandleOnAdFailedToLoad_M_Ecpm(const AdError& error) {
  if (!MediumBanner_Medium_Ecpm()) return;
  mediumBannerStatus() = AdsLoadingStatus::NotLoaded;
  DebugLog("GR >> Admob:mediumBanner:NoInventory_M_Ecpm :: " + error.ToString());
  Analytics(AdmobEvents::MediumBanner_NoInventory_MediumEcpm);
  MediumBanner_Medium_Ecpm() = false;
  MediumBanner_Low_Ecpm() = true;
  isMediumBannerLoaded() = false;
  CallAll(MediumbannerLowEcpm());
}

void AdmobAdsManager::MediumBanner_HandleOnAdOpened_M_Ecpm() {
  if (!MediumBanner_Medium_Ecpm()) return;
  Analytics(AdmobEvents::MediumBanner_Displayed_MediumEcpm);
  RemoveOne(MediumbannerLowEcpm(), Entry(&AdmobAdsManager::LoadMediumBanner));
}

void AdmobAdsManager::MediumBanner_HandleOnAdClosed_M_Ecpm() {
  RemoveOne(MediumbannerLowEcpm(), Entry(&AdmobAdsManager::LoadMediumBanner));
}

void AdmobAdsManager::MediumBanner_HandleOnAdLoaded_L_Ecpm() {
  if (!MediumBanner_Low_Ecpm()) return;
  mediumBannerStatus() = AdsLoadingStatus::Loaded;
  Analytics(AdmobEvents::MediumBanner_Loaded_LowEcpm);
  isMediumBannerLoaded() = true;
}

void AdmobAdsManager::MediumBanner_HandleOnAdFailedToLoad_L_Ecpm(const AdError& error) {
  if (!MediumBanner_Low_Ecpm()) return;
  mediumBannerStatus() = AdsLoadingStatus::NotLoaded;
  DebugLog("GR >> Admob:mediumBanner:NoInventory_L_Ecpm :: " + error.ToString());
  Analytics(AdmobEvents::MediumBanner_NoInventory_LowEcpm);
  isMediumBannerLoaded() = false;
}

void AdmobAdsManager::MediumBanner_HandleOnAdOpened_L_Ecpm() {
  if (!MediumBanner_Low_Ecpm()) return;
  Analytics(AdmobEvents::MediumBanner_Displayed_LowEcpm);
}

void AdmobAdsManager::MediumBanner_HandleOnAdClosed_L_Ecpm() {
  if (!MediumBanner_Low_Ecpm()) return;
  DebugLog("GR >> Admob:mediumBanner:Closed");
}

// ---------------------------------------------------------------------------------------------
// Rewarded video

bool AdmobAdsManager::IsRewardedAdReady() {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobAdsManager::LoadRewardedVideo() {
  if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus() == AdsLoadingStatus::Loading ||
      !Online())
    return;
  if (RewardVideo_High_Ecpm()) {
    if (!rewardBasedVideo) return;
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
    if (vantor::Advertisement* network = SecondNetwork())
      network->Show(ADMOB_ID.Vantor_RewardedVideo, static_cast<vantor::ShowListener&>(*this));
  }
}

void AdmobAdsManager::BindRewardedEvents_H_Ecpm() {
  // Once per object, as for the interstitial.
  if (!rewardBasedVideo || rewardedEventsBound_ || !FirstNetwork()) return;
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
  RemoveOne(RewardVideo_Vantor(), Entry(&AdmobAdsManager::LoadRewardedVideo));
  rAdStatus() = AdsLoadingStatus::Loaded;
  VantorRewarded() = false;
  Analytics(AdmobEvents::RewardedVideo_Loaded_High_Ecpm);
}

void AdmobAdsManager::HandleRewardBasedVideoFailedToLoad_H_Ecpm(const AdError& error) {
  if (!RewardVideo_High_Ecpm()) return;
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
  Notify(engine());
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
    rewardedEventsBound_ = false;
  }
  LoadRewardedVideo();
}

// ---------------------------------------------------------------------------------------------
// Rewarded interstitial

bool AdmobAdsManager::IsRewardedInterstitialAdReady() {
  return rewardedInterstitialAd && rewardedInterstitialHighECPMLoaded;
}

void AdmobAdsManager::LoadRewardedInterstitial() {
  if (!isAdmobInitialized || IsRewardedInterstitialAdReady() ||
      riAdStatus() == AdsLoadingStatus::Loading || !Online())
    return;
  kits::ads::MobileAds* network = FirstNetwork();
  if (!network) return;
  Analytics(AdmobEvents::LoadRewardedInterstitialAd_H_ECPM);
  auto completion = OnMainThread<std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>>(
      [](AdmobAdsManager& self, const std::shared_ptr<RewardedInterstitialAd>& ad,
         const std::optional<AdError>& error) { self.adLoadCallbackHighECPM(ad, error); });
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
  BindRewardedInterstitialEvents();
  rewardedInterstitialHighECPMLoaded = true;
  riAdStatus() = AdsLoadingStatus::Loaded;
}

void AdmobAdsManager::userEarnedRewardCallback(const kits::ads::Reward&) {}

void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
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
  // The ad was used up by the attempt: the kind no longer reads as ready, so it can load again.
  rewardedInterstitialHighECPMLoaded = false;
  DebugLog("GR >> Admob:riad:FailedToShow:HCPM");
}

void AdmobAdsManager::RewardedInterstitialHandleAdDidPresentHighECPM() {
  riAdStatus() = AdsLoadingStatus::NotLoaded;
  Analytics(AdmobEvents::RewardedInterstitialAdDisplayed_H_ECPM);
}

void AdmobAdsManager::RewardedInterstitialHandleAdDidDismissHighECPM() {
  rewardedInterstitialHighECPMLoaded = false;
  riAdStatus() = AdsLoadingStatus::NotLoaded;
  Analytics(AdmobEvents::RewardedInterstitialAdClosed_H_ECPM);
  Notify(engine());
  LoadRewardedInterstitial();
}

void AdmobAdsManager::RewardedInterstitialHandlePaidEventHighECPM() {
  DebugLog("GG >> give reward to user after watching riAd_H_Ecpm");
  Analytics(AdmobEvents::RewardedInterstitialAdReward_H_ECPM);
}

}  // namespace silverback
