#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace silverback {

// Spins its object about the vertical axis at 100 degrees per second of game time.
class Rotate : public engine::Behaviour {
  SB_COMPONENT(Rotate, engine::Behaviour)
 public:
  SB_FIELD(engine::Vector3, angle);

  void Start() override;
  void Update() override;
};

}  // namespace silverback
