/*
 * Post-multiplies the local rotation by one frame's turn, rebuilding that quaternion only when
 * speed times frame time differs from the last one used.
 */
#include "kits/character/rotator.h"

#include "engine/core/clock.h"
#include "engine/core/transform.h"

namespace kits::character {

SB_DEFINE_COMPONENT(Rotator);

void Rotator::Update() {
  const engine::Vector3 degrees = speed * Time().deltaTime();
  if (degrees == engine::Vector3::zero()) return;
  if (degrees != turnDegrees_) {
    turnDegrees_ = degrees;
    turn_ = engine::Quaternion::Euler(degrees);
  }
  engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * turn_);
}

}  // namespace kits::character
