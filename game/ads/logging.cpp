/*
 * Writes an ad message to the engine log only while AdmobAdsManager::Logs returns false.
 */
#include "game/ads/logging.h"

#include "engine/core/engine.h"
#include "game/ads/admob_ads_manager.h"

namespace silverback {

void Logging::Log(engine::Engine& engine, std::string_view message) {
  if (!AdmobAdsManager::Logs(engine)) engine.log().Write(message);
}

}  // namespace silverback
