#pragma once

#include "engine/core/component.h"

namespace silverback {

// Keeps its object turned the way the main camera looks, so a flat sign (a toon effect) reads
// from wherever it is seen.
class FaceCamera : public engine::Behaviour {
  SB_COMPONENT(FaceCamera, engine::Behaviour)
 public:
  void LateUpdate() override;
};

}  // namespace silverback
