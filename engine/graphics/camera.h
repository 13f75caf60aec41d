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
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The first active, enabled camera on an object tagged "MainCamera", or null.
  static Camera* main(Engine& engine);

  void Fields(FieldVisitor& v) override {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("backgroundColor", backgroundColor);
  }
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace engine
