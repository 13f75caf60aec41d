#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace kits::character {

// Keeps its object (a camera) behind a target: at `offset` turned by the target's heading, eased
// towards that spot by `smoothing` per second (0 snaps), looking at the target `lookHeight` above
// its origin. Runs after the frame's movement. Without a target it stays where it is.
class FollowCamera final : public engine::Behaviour {
  SB_COMPONENT(FollowCamera, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::Transform>, target);
  SB_FIELD(engine::Vector3, offset){0, 4, -8};
  SB_FIELD(float, smoothing) = 5;
  SB_FIELD(float, lookHeight) = 1.5f;

  void LateUpdate() override;
};

}  // namespace kits::character
