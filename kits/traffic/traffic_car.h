#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "kits/traffic/traffic_lane.h"

namespace kits::traffic {

// Drives its object along a lane, waypoint to waypoint, at a steady speed, facing where it goes.
// It moves the transform; a car that should push things carries a kinematic rigid body.
class TrafficCar final : public engine::Behaviour {
  SB_COMPONENT(TrafficCar, engine::Behaviour)
 public:
  SB_FIELD(float, speed) = 8;  // units per second
  SB_FIELD(engine::Ref<TrafficLane>, lane);

  void Update() override;

  // Puts the car on the lane's first waypoint, facing the second, and heads for the second.
  void PlaceOnLane(TrafficLane& newLane);
  // Index of the waypoint the car is heading for.
  int32_t nextWaypoint() const { return next_; }

 private:
  int32_t next_ = 1;
  // The lane's points as read this frame (kept to spare the allocation), and the heading the car
  // last faced with its transform's change count after it: on a straight leg it turns no more.
  std::vector<engine::Vector3> points_;
  engine::Vector3 facing_;
  uint64_t facingChange_ = ~uint64_t{0};
};

}  // namespace kits::traffic
