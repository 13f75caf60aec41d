#pragma once

#include "engine/core/component.h"

namespace silverback {

// Pulses the image on its own object: while `fade` is on, every frame starts a fade to half
// opacity that fades back to full when it completes. The pairs overlap; none is stopped.
class UIAnimation : public engine::Behaviour {
  SB_COMPONENT(UIAnimation, engine::Behaviour)
 public:
  SB_FIELD(bool, fade) = false;

  void Update() override;
  SB_METHOD(void, fadeOut)();
};

}  // namespace silverback
