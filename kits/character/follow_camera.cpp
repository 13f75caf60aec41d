#include "kits/character/follow_camera.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/math/quaternion.h"

namespace kits::character {

SB_DEFINE_COMPONENT(FollowCamera);

void FollowCamera::LateUpdate() {
  const engine::Transform* followed = target.get();
  if (!followed) return;
  const engine::Quaternion heading = engine::Quaternion::Euler(0, followed->eulerAngles().y, 0);
  const engine::Vector3 wanted = followed->position() + heading * offset;
  // Frame-rate independent easing: the same share of the distance per second at any frame time.
  const float t = smoothing > 0 ? 1 - std::exp(-smoothing * Time().deltaTime()) : 1;
  transform().SetPosition(engine::Vector3::Lerp(transform().position(), wanted, t));
  transform().LookAt(followed->position() + engine::Vector3::up() * lookHeight);
}

}  // namespace kits::character
