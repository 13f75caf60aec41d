#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace silverback {

// Marks an ordinary building; hit resolution records `count` under "Buildings" when it falls.
class OnDestroyBuilding : public engine::Behaviour {
  SB_COMPONENT(OnDestroyBuilding, engine::Behaviour)
 public:
  SB_FIELD(std::int32_t, count) = 0;
};

}  // namespace silverback
