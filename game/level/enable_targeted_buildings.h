#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace silverback {

// A list of buildings kept in the scene; nothing reads it.
class EnableTargetedBuildings : public engine::Behaviour {
  SB_COMPONENT(EnableTargetedBuildings, engine::Behaviour)
 public:
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, buildings);
};

}  // namespace silverback
