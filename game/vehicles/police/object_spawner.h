#pragma once

#include "engine/core/component.h"

namespace silverback {

// A marker class the scenes may carry; it does nothing.
class ObjectSpawner : public engine::Behaviour {
  SB_COMPONENT(ObjectSpawner, engine::Behaviour)
};

}  // namespace silverback
