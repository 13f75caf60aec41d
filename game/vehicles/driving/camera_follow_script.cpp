/*
 * Trails a target at a set distance and looks at it, easing yaw and height. Each frame starts from
 * the camera's own current pose, so no separate smoothing state is kept.
 */
#include "game/vehicles/driving/camera_follow_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"

namespace silverback {

SB_DEFINE_COMPONENT(CameraFollowScript);

namespace {

float Lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Interpolates between two angles in degrees the short way round.
float LerpAngle(float a, float b, float t) {
  // From 350 to 10 the difference is -340, which becomes 20; at t = 0.5 the result is 360, the
  // same heading as 0, and not 180.
  float delta = std::fmod(b - a, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void CameraFollowScript::LateUpdate() {
  if (!target) {
    if (engine::GameObject* player = engine().FindWithTag("Player")) target = player->transform();
    return;
  }
  engine::Transform& camera = transform();
  const float dt = Time().deltaTime();
  const float wantedYaw = target->eulerAngles().y;
  const float wantedHeight = target->position().y + height;
  // A long frame can push the factor past 1; the clamp then lands on the wanted yaw instead of
  // overshooting.
  const float yaw = LerpAngle(camera.eulerAngles().y, wantedYaw, rotationDamping * dt);
  const float currentHeight = Lerp(camera.position().y, wantedHeight, heightDamping * dt);

  const engine::Vector3 facing =
      includeRotationFollow ? engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3::forward()
                            : engine::Vector3::forward();
  engine::Vector3 position = target->position() - facing * distance;
  // `facing` is level, so the height is still the target's until the eased one replaces it.
  position.y = currentHeight;
  camera.SetPosition(position);
  camera.LookAt(target->position());
}

}  // namespace silverback
