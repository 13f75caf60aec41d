#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace silverback {

// A spawn point of the proximity spawners; `owned` while a spawner's slot holds it.
class pointState : public engine::Behaviour {
  SB_COMPONENT(pointState, engine::Behaviour)
 public:
  SB_FIELD(bool, owned) = false;
  SB_FIELD(bool, powerGet) = false;
  SB_FIELD(engine::Ref<engine::GameObject>, carOn);
};

}  // namespace silverback
