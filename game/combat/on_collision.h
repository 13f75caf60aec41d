#pragma once

#include "engine/core/component.h"

namespace silverback {

// Shatters its scene object as soon as the gorilla touches it, by contact or through a trigger.
class OnCollision : public engine::Behaviour {
  SB_COMPONENT(OnCollision, engine::Behaviour)
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  SB_METHOD(void, Explosion)();
};

}  // namespace silverback
