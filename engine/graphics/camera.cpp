/*
 * Maps world points into a camera's view and finds the main camera. OnEnable and OnDisable keep a
 * list of cameras shared across the engine. The main lookup filters that list and falls back to a
 * scene walk when several qualify.
 */
#include "engine/graphics/camera.h"

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

SB_DEFINE_COMPONENT(Camera);

namespace {
// The cameras between their OnEnable and OnDisable, in the order they were enabled.
struct EnabledCameras final : EngineSystem {
  static constexpr const char* kServiceName = "EnabledCameras";
  std::vector<Ref<Camera>> cameras;
};
}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  // At or behind the camera the division below would fail or mirror the point, so x and y stay
  // centred and z tells the caller.
  if (local.z <= 1e-4f) return {0.5f, 0.5f, local.z};
  // At 60 degrees and 10 units ahead this is about 5.77, so a point 5.77 up gives y = 1.
  const float halfHeight = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f) * local.z;
  const float halfWidth = halfHeight * (aspect > 0 ? aspect : 1);
  return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

void Camera::OnEnable() {
  Service<EnabledCameras>().cameras.emplace_back(this);
}

void Camera::OnDisable() {
  // References whose camera is gone are swept out too.
  if (auto* list = engine().FindService<EnabledCameras>())
    std::erase_if(list->cameras, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Camera* Camera::main(Engine& engine) {
  Camera* only = nullptr;
  int candidates = 0;
  for (const Ref<Camera>& ref : engine.Service<EnabledCameras>().cameras) {
    Camera* c = ref.get();
    if (!c || !c->enabled() || !c->gameObject().activeInHierarchy() ||
        !c->gameObject().CompareTag("MainCamera"))
      continue;
    only = c;
    ++candidates;
  }
  // The list is in order of enabling, which does not settle scene order.
  if (candidates <= 1) return only;
  // Several: the first in the scenes' order, as a walk meets them.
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
