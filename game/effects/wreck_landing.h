#pragma once

#include "engine/core/component.h"

namespace silverback {

// What is left of a car flung into the air comes down: once it has started, its object falls as
// a body would until it stands at `groundHeight`. The same effect stuck on a building (a spark
// made a child of what was hit) does not fall and shows no car's wreck.
class WreckLanding : public engine::Behaviour {
  SB_COMPONENT(WreckLanding, engine::Behaviour)
 public:
  SB_FIELD(float, groundHeight) = 0;
  SB_FIELD(float, gravity) = 25;

  void Start() override;
  void Update() override;

 private:
  bool attached_ = false;
  float speed_ = 0;
};

}  // namespace silverback
