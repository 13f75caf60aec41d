#include "kits/ads/mobile/mobile_ads.h"

#include <map>
#include <string>
#include <utility>

#include "kits/ads/mobile/mobile_ads_core.h"

namespace kits::ads {

MobileAds::MobileAds(MobileAdsSettings settings, engine::Log& log)
    : dispatcher_([&log](const char* message) {
        log.Error(std::string("MobileAds: dispatched work failed: ") + message);
      }),
      core_(std::make_shared<detail::MobileAdsCore>(std::move(settings), log)) {}

MobileAds::~MobileAds() {
  core_->thread().Stop();
}

void MobileAds::Initialize(InitializationCallback onComplete) {
  std::map<std::string, AdapterStatus> adapters;
  for (const AdapterSetting& a : core_->settings().adapters)
    adapters[a.className] = AdapterStatus{a.state, a.description, a.latency};
  core_->thread().Post(
      core_->settings().initializationDelay,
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

void MobileAds::Update(double) {
  dispatcher_.Update();
}

}  // namespace kits::ads
