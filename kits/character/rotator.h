#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace kits::character {

// Turns its object every frame about its own axes, by a speed per axis in degrees per second of
// scaled time (wheels, props).
class Rotator final : public engine::Behaviour {
  SB_COMPONENT(Rotator, engine::Behaviour)
 public:
  SB_FIELD(engine::Vector3, speed);

  void Update() override;
};

}  // namespace kits::character
