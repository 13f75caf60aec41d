#pragma once

#include "engine/core/component.h"

namespace silverback {

// Turns its object about its own up axis while a finger drags across the screen: one way while
// the finger is left of where it went down, the other way while it is right of it, at
// `rotatespeed` degrees per second however far it has moved.
class RotateObjectAround : public engine::Behaviour {
  SB_COMPONENT(RotateObjectAround, engine::Behaviour)
 public:
  SB_FIELD(float, rotatespeed) = 10;
  SB_FIELD(float, _startingPosition) = 0;

  void Update() override;
};

}  // namespace silverback
