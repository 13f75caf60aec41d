#pragma once

#include <string>
#include <string_view>

namespace autoplay {

// The names a recording may give: the character rig's buttons ("Sprint", "Roll", "Jump") and the
// engine's key names (SDL's names less the spaces: "A", "Space", "LeftShift", "Keypad7").
bool IsRigButton(std::string_view name);
bool IsKeyName(std::string_view name);
// "Jump, Roll, Sprint", for messages.
std::string RigButtonNames();

}  // namespace autoplay
