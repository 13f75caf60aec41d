#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"

namespace render {

// The engine's name of a key from SDL's: the same, less the spaces ("Left Shift" -> "LeftShift").
std::string EngineKeyName(std::string_view sdlName);

// Keys that press a button of the HUD, through the button's own press: Escape presses the
// button wired to pause or to resume play, whichever answers now; J, K and L the combo, punch
// and boxing attacks; 1, 2 and 3 the three powers. Returns whether one was pressed.
bool PressButtonForKey(engine::Engine& engine, std::string_view key);

// The key that presses a button, as the button shows it ("Esc", "J"); empty for none.
std::string KeyForButton(const engine::Button& button);
// The key bound to a button of the on-screen rig ("Jump" -> "Space").
std::string KeyForRigButton(std::string_view name);

// What the keys and the mouse do, as the pause panel lists them.
const std::vector<std::pair<std::string, std::string>>& KeyMap();

}  // namespace render
