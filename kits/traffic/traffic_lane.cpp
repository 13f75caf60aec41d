/*
 * Reads a lane's route as world positions, into a new vector or one the caller reuses.
 */
#include "kits/traffic/traffic_lane.h"

namespace kits::traffic {

SB_DEFINE_COMPONENT(TrafficLane);

std::vector<engine::Vector3> TrafficLane::Points() const {
  std::vector<engine::Vector3> points;
  ReadPoints(points);
  return points;
}

void TrafficLane::ReadPoints(std::vector<engine::Vector3>& points) const {
  points.clear();
  // The children stand in only when the list itself is empty; a list whose references are all gone
  // gives no points.
  if (waypoints.empty()) {
    for (const engine::Transform* child : transform().children())
      points.push_back(child->position());
  } else {
    for (const auto& w : waypoints)
      if (const engine::Transform* t = w.get()) points.push_back(t->position());
  }
}

}  // namespace kits::traffic
