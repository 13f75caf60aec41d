#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace silverback {

// What the selection panel shows and sells of one gorilla; on the gorilla's model. `GorillaId`
// equals the gorilla's position in the panel's list.
class GorillaStat : public engine::Behaviour {
  SB_COMPONENT(GorillaStat, engine::Behaviour)
 public:
  SB_FIELD(std::int32_t, GorillaId) = 0;
  SB_FIELD(float, Power) = 0;
  SB_FIELD(float, Health) = 0;
  SB_FIELD(float, Energy) = 0;
  SB_FIELD(bool, Locked) = false;
  SB_FIELD(std::int32_t, Price) = 0;
  // The settings-store key of the purchase.
  SB_FIELD(std::string, GorillaNameForUnlcok);
};

}  // namespace silverback
