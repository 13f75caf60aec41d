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

  // Width over height of the view it was last drawn into; whatever draws it keeps this.
  float aspect = 16.0f / 9.0f;

  // Where a world point shows: x and y from 0 to 1 across the view (0, 0 lower left), z its
  // distance in front of the camera (not above the near plane: behind it or too close).
  Vector3 WorldToViewportPoint(Vector3 world) const;

  // The first active, enabled camera on an object tagged "MainCamera", or null. Asked of the
  // cameras now enabled, not of the whole scene: the scene is walked only to tell several apart.
  static Camera* main(Engine& engine);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
