#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace silverback {

// The chase camera: stays `distance` behind and `height` above its target, easing its yaw and
// height towards the target's, and looks at it. Without a target it takes the car tagged
// "Player".
class CameraFollowScript : public engine::Behaviour {
  SB_COMPONENT(CameraFollowScript, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::Transform>, target);
  SB_FIELD(float, distance) = 10;
  SB_FIELD(float, height) = 5;
  SB_FIELD(float, heightDamping) = 2;
  SB_FIELD(float, rotationDamping) = 3;
  SB_FIELD(bool, includeRotationFollow) = false;

  void LateUpdate() override;
};

}  // namespace silverback
