#pragma once

#include "engine/core/component.h"

namespace silverback {

// Gives the camera a shake when its object comes: the weight of a power or a crash.
class CameraShakeOnEnable : public engine::Behaviour {
  SB_COMPONENT(CameraShakeOnEnable, engine::Behaviour)
 public:
  SB_FIELD(float, duration) = 0.5f;
  // In units, whatever the camera's own shake strength says.
  SB_FIELD(float, magnitude) = 0.5f;

  void OnEnable() override;
};

}  // namespace silverback
