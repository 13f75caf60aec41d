#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace kits::character {

// A third-person camera: it keeps its object (a camera) behind and above a target, at `offset`
// (x to the side, y up, z along the target's facing: negative is behind) turned by its own
// heading, which swings round towards the target's heading by `turnSpeed` per second. Swinging
// round the target, never through it, keeps the camera at its height whatever way the target
// turns. It follows the target's position eased by `smoothing` per second (0 snaps) and looks at
// the target `lookHeight` above its origin.
//
// When something solid (not a trigger, not the target's own colliders) lies between that point
// and where the camera would be, the camera pulls in in front of it, at least `minDistance` from
// the point; it eases back out once the way is clear. When that leaves it less than half its
// distance, it also rises (by up to `maxRise` degrees above its own angle) to a way that is clear,
// and looks down over the target instead of sitting in its back; it settles back as the way clears.
// Whatever else moves the camera between two
// frames (a shake) stays added to where it is put. Runs after the frame's movement; without a
// target it stays where it is.
class FollowCamera final : public engine::Behaviour {
  SB_COMPONENT(FollowCamera, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::Transform>, target);
  SB_FIELD(engine::Vector3, offset){0, 4, -8};
  SB_FIELD(float, smoothing) = 5;
  SB_FIELD(float, lookHeight) = 1.5f;
  SB_FIELD(float, turnSpeed) = 2.5f;
  // How wide the view's near end is: the way to the camera is looked along with that margin.
  SB_FIELD(float, collisionRadius) = 0.4f;
  SB_FIELD(float, minDistance) = 2;
  SB_FIELD(float, maxRise) = 55;

  void OnEnable() override;
  void LateUpdate() override;

  // The camera's own heading, in degrees about the vertical.
  float heading() const { return yaw_; }

 private:
  // How far from `from` towards `to` the camera can be before something is in the way.
  float ClearDistance(engine::Vector3 from, engine::Vector3 to) const;
  // The way from the look point to the camera's place, raised by `rise` degrees.
  engine::Vector3 Raised(engine::Vector3 way, float rise) const;
  // How far the camera should rise, given the room on its own way and on the way as risen now:
  // none while its own way has room enough, as far as it is while that gives room, else the first
  // of the rises tried that does, or the roomiest.
  float WantedRise(engine::Vector3 look, engine::Vector3 way, float ownFree, float risenFree) const;

  bool started_ = false;
  float yaw_ = 0;
  float distance_ = 0;       // from the look point, as pulled in
  float rise_ = 0;           // degrees above its own way, as risen
  engine::Vector3 pivot_;    // the followed position, eased
  engine::Vector3 placed_;   // where this behaviour put the camera last
  engine::Vector3 carried_;  // what others added since (a shake)
};

}  // namespace kits::character
