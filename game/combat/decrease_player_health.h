#pragma once

#include "engine/core/component.h"

namespace silverback {

// A hazard: hurts the gorilla by `damageToPlayer` at every contact, with no cool-down.
class DecreasePlayerHealth : public engine::Behaviour {
  SB_COMPONENT(DecreasePlayerHealth, engine::Behaviour)
 public:
  SB_FIELD(float, damageToPlayer) = 0;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace silverback
