#pragma once

#include "engine/core/component.h"

namespace silverback {

// A HUD hit flash: hides its own object 0.5 s after each time it is shown.
class DisableHitImage : public engine::Behaviour {
  SB_COMPONENT(DisableHitImage, engine::Behaviour)
 public:
  bool WantsFrameCalls() const override { return false; }

  void OnEnable() override;
  void DisableImage();
};

}  // namespace silverback
