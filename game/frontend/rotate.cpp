/*
 * Keeps its own running angle, read once at start, and overwrites the transform's rotation every
 * frame.
 */
#include "game/frontend/rotate.h"

#include "engine/core/clock.h"
#include "engine/core/transform.h"

namespace silverback {

SB_DEFINE_COMPONENT(Rotate);

void Rotate::Start() {
  angle = transform().eulerAngles();
}

void Rotate::Update() {
  angle.y += 100 * Time().deltaTime();
  transform().SetEulerAngles(angle);
}

}  // namespace silverback
