#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace silverback {

// Places a short-lived copy of an effect at a marker, when the scene asks (an animation event or
// a control).
class SpwanObject : public engine::Behaviour {
  SB_COMPONENT(SpwanObject, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::Transform>, pos);
  SB_FIELD(engine::Ref<engine::GameObject>, ObjectParticles);
  // Seconds the copy lasts.
  SB_FIELD(float, Time) = 1;

  SB_METHOD(void, SpwanThis)();
};

}  // namespace silverback
