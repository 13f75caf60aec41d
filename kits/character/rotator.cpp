/*
 * Scales the speed by the frame's time, so turning does not depend on frame rate.
 */
#include "kits/character/rotator.h"

#include "engine/core/clock.h"
#include "engine/core/transform.h"

namespace kits::character {

SB_DEFINE_COMPONENT(Rotator);

void Rotator::Update() {
  transform().Rotate(speed * Time().deltaTime());
}

}  // namespace kits::character
