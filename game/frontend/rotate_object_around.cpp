/*
 * Follows the first touch and turns the object in frames where that finger moves. Began records
 * the x that later Moved frames are compared with.
 */
#include "game/frontend/rotate_object_around.h"

#include "engine/core/clock.h"
#include "engine/core/transform.h"
#include "kits/touch/touch_controls.h"

namespace silverback {

SB_DEFINE_COMPONENT(RotateObjectAround);

void RotateObjectAround::Update() {
  const auto& touches = Service<kits::touch::TouchControls>();
  if (touches.touchCount() < 1) return;
  const kits::touch::Touch& touch = touches.GetTouch(0);
  switch (touch.phase) {
    case kits::touch::TouchPhase::Ended:
      Log("Touch Phase Ended.");
      break;
    case kits::touch::TouchPhase::Began:
      _startingPosition = touch.position.x;
      break;
    case kits::touch::TouchPhase::Moved: {
      const float degrees = rotatespeed * Time().deltaTime();
      // The side of the start decides, not the latest movement: from 300, a finger dragged to 500
      // and back to 400 still turns by -degrees.
      if (_startingPosition > touch.position.x)
        transform().Rotate(engine::Vector3(0, degrees, 0));
      else if (_startingPosition < touch.position.x)
        transform().Rotate(engine::Vector3(0, -degrees, 0));
      break;
    }
    case kits::touch::TouchPhase::Stationary:
    case kits::touch::TouchPhase::Canceled:
      break;
  }
}

}  // namespace silverback
