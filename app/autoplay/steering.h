#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class NavMesh;
}

namespace autoplay {

// A way across the city planned on the navigation mesh, walked corner by corner.
class PathFollower {
 public:
  // Plans from `from` to the reachable point nearest `to`. Without a path the way is empty and
  // Heading gives nothing.
  void Plan(engine::NavMesh& nav, engine::Vector3 from, engine::Vector3 to);
  void Clear();
  bool empty() const { return next_ >= corners_.size(); }

  // The flat unit direction from `position` to the next corner not yet reached; nothing once
  // the last corner is reached.
  std::optional<engine::Vector3> Heading(engine::Vector3 position);

 private:
  std::vector<engine::Vector3> corners_;
  size_t next_ = 0;
};

// The flat unit direction from `from` to `to`, or nothing when they stand on the same spot.
std::optional<engine::Vector3> FlatDirection(engine::Vector3 from, engine::Vector3 to);

// The stick push (each axis -1..1, full length) that walks the character in the world direction
// `direction`, the character's controls being turned by the camera's heading (its yaw, degrees).
engine::Vector2 StickToward(engine::Vector3 direction, float cameraYaw);

// The flat distance from `point` to a box footprint, 0 inside it.
float FlatDistanceToBox(engine::Vector3 point, engine::Vector3 center, engine::Vector3 halfSize);

}  // namespace autoplay
