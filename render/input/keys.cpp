/*
 * Turns SDL key names into the engine's, and finds the on-screen button a key stands for by the
 * method names its click is wired to. The search goes from the key to its binding, then through
 * the active objects to the first button that matches, which is pressed.
 */
#include "render/input/keys.h"

#include <algorithm>
#include <array>

#include "engine/ui/button.h"

namespace render {

namespace {

struct KeyButton {
  std::string_view key;
  std::array<std::string_view, 2> methods;  // a button wired to either is pressed
};

constexpr std::array<KeyButton, 1> kKeyButtons{{{"Escape", {"Pause", "Resume"}}}};

}  // namespace

std::string EngineKeyName(std::string_view sdlName) {
  std::string name;
  for (char c : sdlName)
    if (c != ' ') name.push_back(c);
  return name;
}

bool PressButtonForKey(engine::Engine& engine, std::string_view key) {
  auto binding = std::find_if(kKeyButtons.begin(), kKeyButtons.end(),
                              [&](const KeyButton& b) { return b.key == key; });
  if (binding == kKeyButtons.end()) return false;
  engine::Button* found = nullptr;
  engine.ForEachActive([&](engine::GameObject& o) {
    auto* button = o.GetComponent<engine::Button>();
    // A button that is not interactable is passed over, so of Pause and Resume the one that can
    // answer now is found.
    if (!button || !button->IsInteractable()) return true;
    for (const engine::PersistentCall& call : button->onClick.calls)
      if (std::find(binding->methods.begin(), binding->methods.end(), call.method) !=
          binding->methods.end())
        found = button;
    return found == nullptr;
  });
  return found && found->Press();
}

const std::vector<std::pair<std::string, std::string>>& KeyMap() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::pair<std::string, std::string>> keys{
      {"W A S D or the arrows", "move"},
      {"Left Shift", "sprint"},
      {"Left Ctrl", "roll"},
      {"Space", "jump"},
      {"Esc", "pause and resume"},
      {"Mouse", "press the buttons; drag the stick"},
  };
  return keys;
}

}  // namespace render
