#pragma once

#include <SDL.h>

#include "render/inspector/inspector.h"

namespace render {

// Whether an event is the inspector's, not the game's: its key (which opens and closes it), and
// while it is open what ImGui wants (typing in its boxes, the mouse over its windows). Key and
// button releases always reach the game too, so nothing held stays down.
bool InspectorTakes(Inspector& inspector, const SDL_Event& event);

}  // namespace render
