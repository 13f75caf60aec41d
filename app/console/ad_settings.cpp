/*
 * Builds a hook that loads an ad settings file and moves its parts into the networks the engine
 * has, passing over an absent one. The hook refers to the engine, which must outlive it.
 */
#include "app/console/ad_settings.h"

#include "kits/ads/ad_network_settings.h"
#include "kits/ads/mobile/mobile_ads.h"
#include "kits/ads/vantor/advertisement.h"

namespace console {

std::function<void(const std::filesystem::path&)> AdSettingsChooser(engine::Engine& engine) {
  return [&engine](const std::filesystem::path& file) {
    // Loading comes first, so a load that throws leaves both networks untouched.
    kits::ads::AdNetworkSettings settings = kits::ads::AdNetworkSettings::Load(file);
    if (auto* network = engine.FindService<kits::ads::MobileAds>())
      network->Configure(std::move(settings.mobileAds));
    if (auto* network = engine.FindService<kits::ads::vantor::Advertisement>())
      network->Configure(std::move(settings.vantor));
  };
}

}  // namespace console
