#pragma once

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace kits::character {

// Turns its object every frame about its own axes, by a speed per axis in degrees per second of
// scaled time (wheels, props). At rest (a speed of zero, or a paused game) it leaves the transform
// alone.
class Rotator final : public engine::Behaviour {
  SB_COMPONENT(Rotator, engine::Behaviour)
 public:
  SB_FIELD(engine::Vector3, speed);

  void Update() override;

 private:
  // The turn of one frame, kept while the speed and the frame time stay as they were.
  engine::Vector3 turnDegrees_;
  engine::Quaternion turn_;
};

}  // namespace kits::character
