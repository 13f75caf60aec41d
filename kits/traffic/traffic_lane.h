#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace kits::traffic {

// A route for traffic cars: waypoints driven in order.
class TrafficLane final : public engine::Component {
  SB_COMPONENT(TrafficLane, engine::Component)
 public:
  // The route in order; when empty, the lane object's direct children in order are the route.
  SB_FIELD(std::vector<engine::Ref<engine::Transform>>, waypoints);
  // A looped lane leads from its last waypoint back to its first; on an open one cars leave the
  // road (and are destroyed) at the last waypoint.
  SB_FIELD(bool, loop) = false;

  // World positions of the waypoints that are still there, read now.
  std::vector<engine::Vector3> Points() const;
  // The same into a list the caller keeps (cars read them every frame).
  void ReadPoints(std::vector<engine::Vector3>& points) const;
};

}  // namespace kits::traffic
