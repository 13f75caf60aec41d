#include "engine/graphics/camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

SB_DEFINE_COMPONENT(Camera);

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  if (local.z <= 1e-4f) return {0.5f, 0.5f, local.z};
  const float halfHeight = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f) * local.z;
  const float halfWidth = halfHeight * (aspect > 0 ? aspect : 1);
  return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Camera* Camera::main(Engine& engine) {
  // The walk stops at the first, without going on through the objects after it.
  Camera* found = nullptr;
  engine.ForEachActive([&](GameObject& o) {
    if (!o.CompareTag("MainCamera")) return true;
    for (Camera* c : o.GetComponents<Camera>())
      if (c->enabled()) {
        found = c;
        return false;
      }
    return true;
  });
  return found;
}

}  // namespace engine
