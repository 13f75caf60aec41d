#pragma once

#include "engine/core/game_object.h"

namespace silverback {

// Dark crack lines over the four sides of a damaged building, under a child named
// "DamageCracks", in the "CrackLine" material: each call adds a few to every side, up to three
// calls' worth.
void ShowDamageCracks(engine::GameObject& building);

}  // namespace silverback
