/*
 * Keeps the selected car in the settings store.
 */
#include "game/progress/player_pref_handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(PlayerPrefHandler);

void PlayerPrefHandler::setSelectedCar(engine::SettingsStore& store, std::int32_t selectedCar) {
  store.SetInt("selectedcar", selectedCar);
}

std::int32_t PlayerPrefHandler::getSelectedCar(engine::SettingsStore& store) {
  // Asking HasKey first lets a stored 0 come back as 0 instead of being taken for no choice.
  return store.HasKey("selectedcar") ? store.GetInt("selectedcar") : 1;
}

}  // namespace silverback
