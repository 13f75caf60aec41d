/*
 * Moves a car along its lane once a frame: it re-reads the lane's points, spends the frame's
 * distance leg by leg, then sets the position and turns the transform if the heading changed. Each
 * update goes on from the waypoint index that placing the car resets. An open lane ends with the
 * car's object destroyed; a looped one wraps round.
 */
#include "kits/traffic/traffic_car.h"

namespace kits::traffic {

using engine::Vector3;

SB_DEFINE_COMPONENT(TrafficCar);

void TrafficCar::PlaceOnLane(TrafficLane& newLane) {
  lane = &newLane;
  next_ = 1;
  const std::vector<Vector3> points = newLane.Points();
  if (points.empty()) return;
  transform().SetPosition(points[0]);
  if (points.size() > 1 && (points[1] - points[0]).sqrMagnitude() > 1e-8f)
    transform().LookAt(points[1]);
}

void TrafficCar::Update() {
  TrafficLane* route = lane.get();
  if (!route) return;
  route->ReadPoints(points_);
  const std::vector<Vector3>& points = points_;
  if (points.size() < 2) return;

  // Spend this frame's travel, turning at each waypoint reached on the way.
  float travel = speed * Time().deltaTime();
  Vector3 position = transform().position();
  Vector3 heading;
  // With 4 units to travel and the waypoint 3 away, the car snaps to it and spends 1 on the next
  // leg. The leg limit ends the loop when points coincide and use up no travel.
  for (size_t legs = 0; travel > 0 && legs <= points.size(); ++legs) {
    if (next_ >= static_cast<int32_t>(points.size())) {
      if (!route->loop) {
        Destroy(gameObject());
        return;
      }
      next_ = 0;
    }
    const Vector3 toTarget = points[static_cast<size_t>(next_)] - position;
    const float distance = toTarget.magnitude();
    if (distance > travel) {
      position += toTarget * (travel / distance);
      travel = 0;
    } else {
      position = points[static_cast<size_t>(next_)];
      travel -= distance;
      ++next_;
    }
    if (distance > 1e-6f) heading = toTarget;
  }
  engine::Transform& t = transform();
  t.SetPosition(position);
  if (heading.sqrMagnitude() == 0) return;
  heading = heading.normalized();
  // Nothing but this move touched the transform since it last faced this way.
  if (t.changeCount() == facingChange_ + 1 && engine::Approximately(heading, facing_, 1e-6f)) {
    // Without the new count, the next frame's move would look like an outside change.
    facingChange_ = t.changeCount();
    return;
  }
  t.LookAt(position + heading);
  facing_ = heading;
  facingChange_ = t.changeCount();
}

}  // namespace kits::traffic
