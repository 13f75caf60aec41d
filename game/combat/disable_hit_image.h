#pragma once

#include "engine/core/component.h"

namespace silverback {

// A HUD hit flash: hides its own object 0.5 s after each time it is shown.
class DisableHitImage : public engine::Behaviour {
  SB_COMPONENT(DisableHitImage, engine::Behaviour)
 public:
  void OnEnable() override;
  SB_METHOD(void, DisableImage)();
};

}  // namespace silverback
