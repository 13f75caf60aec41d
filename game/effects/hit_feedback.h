#pragma once

#include "engine/core/game_object.h"

namespace silverback {

// What a player sees of a hit at once: the thing hit flashes and the camera gives a small jolt.
void ShowHit(engine::GameObject& hit);
// A building that took damage and still stands (health above 0) shows cracks, more with each
// hit.
void ShowDamage(engine::GameObject& building, int health);

}  // namespace silverback
