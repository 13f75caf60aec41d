#pragma once

#include "engine/core/game_object.h"

namespace silverback {

// Takes a felled building out of play: it is deactivated at once, as hit resolution wants, and
// the fracturer brings it down in pieces with dust and leaves its rubble.
void BringDown(engine::GameObject& building);

}  // namespace silverback
