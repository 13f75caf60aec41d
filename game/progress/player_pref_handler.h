#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/settings/settings_store.h"

namespace silverback {

// The car chosen in the driving mode, under its own settings key.
class PlayerPrefHandler : public engine::Behaviour {
  SB_COMPONENT(PlayerPrefHandler, engine::Behaviour)
 public:
  static void setSelectedCar(engine::SettingsStore& store, std::int32_t selectedCar);
  // 1, not 0, while no car has been chosen.
  static std::int32_t getSelectedCar(engine::SettingsStore& store);
};

}  // namespace silverback
