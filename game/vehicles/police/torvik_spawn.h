#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace silverback {

// Places a short-lived copy of an effect at a marker, when the scene asks (an animation event or
// a control).
class TorvikSpawn : public engine::Behaviour {
  SB_COMPONENT(TorvikSpawn, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::Transform>, Position);
  SB_FIELD(engine::Ref<engine::GameObject>, ObjParticle);
  // Seconds the copy lasts.
  SB_FIELD(float, Time) = 1;

  SB_METHOD(void, TorvikThis)();
};

}  // namespace silverback
