#pragma once

#include "engine/core/component.h"

namespace silverback {

// A hazard: hurts the gorilla by `damageToPlayer` at every contact, with no cool-down.
class DecreasePlayerHealth : public engine::Behaviour {
  SB_COMPONENT(DecreasePlayerHealth, engine::Behaviour)
 public:
  float damageToPlayer = 0;

  bool WantsFrameCalls() const override { return false; }
  void Fields(engine::FieldVisitor& v) override { v("damageToPlayer", damageToPlayer); }

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace silverback
