#pragma once

#include "engine/core/component.h"

namespace silverback {

// A route marker, seen in the editor and invisible in play.
class Waypoint : public engine::Behaviour {
  SB_COMPONENT(Waypoint, engine::Behaviour)
 public:
  void Start() override;
};

}  // namespace silverback
