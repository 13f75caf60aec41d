#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class Engine;

// A view into the scene for the renderer: perspective, clip planes and the colour behind
// everything where no sky is drawn.
class Camera final : public Behaviour {
  SB_COMPONENT(Camera, Behaviour)
 public:
  // Vertical, in degrees.
  SB_FIELD(float, fieldOfView) = 60;
  SB_FIELD(float, nearClipPlane) = 0.3f;
  SB_FIELD(float, farClipPlane) = 1000;
  SB_FIELD(Color, backgroundColor){0.19f, 0.30f, 0.47f, 1};

  // The first active, enabled camera on an object tagged "MainCamera", or null.
  static Camera* main(Engine& engine);
};

}  // namespace engine
