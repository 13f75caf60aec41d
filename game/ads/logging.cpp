/*
 * Passes a message to the engine log only while AdmobAdsManager::Logs is false.
 */
#include "game/ads/logging.h"

#include "engine/core/log.h"
#include "game/ads/admob_ads_manager.h"

namespace silverback {

void Logging::Log(engine::Log& log, std::string_view message) {
  if (!AdmobAdsManager::Logs) log.Write(message);
}

}  // namespace silverback
