#pragma once

#include "engine/core/component.h"

namespace silverback {

// Shatters whatever object tagged "Enemy" its collider touches.
class CollisionScript : public engine::Behaviour {
  SB_COMPONENT(CollisionScript, engine::Behaviour)
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace silverback
