/*
 * Turns places in the world into stick pushes, working in the ground plane and ignoring height. A
 * PathFollower holds the planned corners and an index that moves forward as Heading is asked; the
 * free functions keep no state.
 */
#include "app/autoplay/steering.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh.h"

namespace autoplay {

namespace {
// A corner counts as reached this near (flat distance); the next one is then the heading.
constexpr float kCornerReach = 0.5f;
}  // namespace

void PathFollower::Plan(engine::NavMesh& nav, engine::Vector3 from, engine::Vector3 to) {
  // Clearing first means a failed search leaves an empty way, not the old one.
  Clear();
  if (std::optional<std::vector<engine::Vector3>> corners = nav.CalculatePath(from, to))
    corners_ = std::move(*corners);
  // The first corner is where the path starts, under the walker's feet.
  next_ = corners_.empty() ? 0 : 1;
}

void PathFollower::Clear() {
  corners_.clear();
  next_ = 0;
}

std::optional<engine::Vector3> PathFollower::Heading(engine::Vector3 position) {
  // One call can pass several corners when they lie close together. A passed corner is not visited
  // again, even if the walker is pushed back.
  while (next_ < corners_.size()) {
    const engine::Vector3 corner = corners_[next_];
    const engine::Vector3 flat{corner.x - position.x, 0, corner.z - position.z};
    if (flat.magnitude() > kCornerReach) return flat.normalized();
    ++next_;
  }
  return std::nullopt;
}

std::optional<engine::Vector3> FlatDirection(engine::Vector3 from, engine::Vector3 to) {
  const engine::Vector3 flat{to.x - from.x, 0, to.z - from.z};
  if (flat.magnitude() < 1e-3f) return std::nullopt;
  return flat.normalized();
}

engine::Vector2 StickToward(engine::Vector3 direction, float cameraYaw) {
  // Turning by the negative yaw brings the world direction into the camera's frame, where x is
  // sideways and z is forward. At yaw 0 the direction (3,0,4) gives the stick (0.6,0.8).
  const engine::Vector3 local = engine::Quaternion::Euler(0, -cameraYaw, 0) * direction;
  engine::Vector2 stick{local.x, local.z};
  const float length = stick.magnitude();
  if (length < 1e-4f) return {};
  return stick * (1 / length);
}

float FlatDistanceToBox(engine::Vector3 point, engine::Vector3 center, engine::Vector3 halfSize) {
  // Inside the box's extent the difference is negative and clamps to 0. Being 3 outside in x and 4
  // in z gives 5.
  const float dx = std::max(std::abs(point.x - center.x) - halfSize.x, 0.0f);
  const float dz = std::max(std::abs(point.z - center.z) - halfSize.z, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace autoplay
