#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/math/vector.h"

namespace silverback {

// Where a TimedPath's object is at a moment of its path.
struct PathKey {
  SB_RECORD();

  SB_FIELD(float, time) = 0;  // seconds from the path's start
  SB_FIELD(engine::Vector3, position);
  SB_FIELD(engine::Vector3, rotation);  // Euler angles, degrees
};

// Moves its object through timed keys in game time from the moment it starts: a smooth curve
// through the positions (it keeps moving through each key), the turn between two keys taken at
// an even pace. Before the first key's time the object stands at it, after the last at the last.
// Cut scenes are made of these: a camera's flight, a figure walking, things rising into view.
class TimedPath : public engine::Behaviour {
  SB_COMPONENT(TimedPath, engine::Behaviour)
 public:
  // In order of time.
  SB_FIELD(std::vector<PathKey>, keys);
  // Seconds since the path started.
  SB_FIELD(float, elapsed) = 0;

  void Start() override;
  void Update() override;

  // Where the path puts its object at `seconds` from its start.
  engine::Vector3 PositionAt(float seconds) const;
  engine::Quaternion RotationAt(float seconds) const;

 private:
  void Place();
  // The segment `seconds` falls in (keys i and i + 1) and how far along it, 0 to 1.
  std::size_t Segment(float seconds, float& along) const;
};

}  // namespace silverback
