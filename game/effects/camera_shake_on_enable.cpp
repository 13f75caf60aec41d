/*
 * Jolts the camera at each enable, not just the first; without a ShakeCam nothing happens.
 */
#include "game/effects/camera_shake_on_enable.h"

#include "engine/core/engine.h"
#include "game/combat/shake_cam.h"

namespace silverback {

SB_DEFINE_COMPONENT(CameraShakeOnEnable);

void CameraShakeOnEnable::OnEnable() {
  if (auto* camera = ShakeCam::Find(engine())) camera->Jolt(duration, magnitude);
}

}  // namespace silverback
