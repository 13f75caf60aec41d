#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace render {

// The engine's name of a key from SDL's: the same, less the spaces ("Left Shift" -> "LeftShift").
std::string EngineKeyName(std::string_view sdlName);

// Keys that press a button of the HUD, through the button's own press: Escape presses the
// button wired to pause or to resume play, whichever answers now. Returns whether one was
// pressed.
bool PressButtonForKey(engine::Engine& engine, std::string_view key);

// What the keys and the mouse do, as the pause panel lists them.
const std::vector<std::pair<std::string, std::string>>& KeyMap();

}  // namespace render
