/*
 * Joins the simulated network to the engine's frame: requests go to the shared core, whose thread
 * runs the events, while the dispatcher runs work handed back to the main thread. Given a clock,
 * EarlyUpdate moves the core's thread on to the frame's time; without one the thread keeps real
 * time and EarlyUpdate does nothing.
 */
#include "kits/ads/mobile/mobile_ads.h"

#include <map>
#include <string>
#include <utility>

#include "kits/ads/mobile/mobile_ads_core.h"

namespace kits::ads {

MobileAds::MobileAds(MobileAdsSettings settings, engine::Log& log, const engine::Clock* clock)
    : clock_(clock),
      dispatcher_([&log](const char* message) {
        log.Error(std::string("MobileAds: dispatched work failed: ") + message);
      }),
      core_(std::make_shared<detail::MobileAdsCore>(
          std::move(settings), log, clock ? DelayTiming::Driven : DelayTiming::RealTime)) {}

MobileAds::~MobileAds() {
  // Must come before the members go, since a running handler may still use the dispatcher.
  core_->thread().Stop();
}

void MobileAds::Initialize(InitializationCallback onComplete) {
  // A snapshot, so a Configure during the delay changes neither the wait nor the reported
  // statuses.
  const MobileAdsSettings settings = core_->settings();
  std::map<std::string, AdapterStatus> adapters;
  for (const AdapterSetting& a : settings.adapters)
    adapters[a.className] = AdapterStatus{a.state, a.description, a.latency};
  core_->thread().Post(
      settings.initializationDelay,
      [status = InitializationStatus(std::move(adapters)), onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(status);
      });
}

std::vector<PlaceholderAd> MobileAds::Placeholders() const {
  return core_->Placeholders();
}

void MobileAds::Click(uint64_t placeholderId) {
  core_->Click(placeholderId);
}

void MobileAds::Configure(MobileAdsSettings settings) {
  core_->Configure(std::move(settings));
}

void MobileAds::EarlyUpdate() {
  if (clock_) core_->thread().AdvanceTo(clock_->unscaledTimeAsDouble());
}

void MobileAds::Update(double) {
  dispatcher_.Update();
}

}  // namespace kits::ads
