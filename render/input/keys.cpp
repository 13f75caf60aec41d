/*
 * Ties keys to HUD buttons by the calls a button is wired to, not by its label or place.
 * PressButtonForKey and KeyForButton read the same table in opposite directions, so the key a
 * button shows is the key that presses it. The rig's key names and the list for the pause panel
 * are separate fixed texts, to be kept in step with the table by hand.
 */
#include "render/input/keys.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace render {

namespace {

// A key that presses the answering button wired to a call: to `method`, with the int argument
// when one is given, on an object of that name when one is given.
struct KeyButton {
  std::string_view key;
  std::string_view shown;  // as the button shows it
  std::string_view method;
  // Negative accepts a call with whatever argument.
  int argument = -1;
  std::string_view targetName = {};
};

// Rows may share a key: both Escape rows are tried, and the button that is active and interactable
// decides which one counts.
constexpr std::array<KeyButton, 8> kKeyButtons{{
    {"Escape", "Esc", "Pause"},
    {"Escape", "Esc", "Resume"},
    {"J", "J", "Swing", -1, "ComboHit"},
    {"K", "K", "Swing", -1, "PunchHit"},
    {"L", "L", "Swing", -1, "BoxingHit"},
    {"1", "1", "DoAction", 0},
    {"2", "2", "DoAction", 1},
    {"3", "3", "DoAction", 2},
}};

// A call on a component goes by the name of the game object that holds it; a null or other target
// gives an empty name.
std::string_view TargetName(const engine::PersistentCall& call) {
  const engine::Object* target = call.target.get();
  if (auto* object = dynamic_cast<const engine::GameObject*>(target)) return object->name();
  if (auto* component = dynamic_cast<const engine::Component*>(target))
    return component->gameObject().name();
  return {};
}

// One single call has to meet all the conditions of the binding; a call that fails one is passed
// over for the next.
bool Matches(const KeyButton& binding, const engine::Button& button) {
  for (const engine::PersistentCall& call : button.onClick.calls) {
    if (call.method != binding.method) continue;
    if (binding.argument >= 0 &&
        (call.argumentKind != "int" || call.intArgument != binding.argument))
      continue;
    if (!binding.targetName.empty() && TargetName(call) != binding.targetName) continue;
    return true;
  }
  return false;
}

}  // namespace

std::string EngineKeyName(std::string_view sdlName) {
  std::string name;
  for (char c : sdlName)
    if (c != ' ') name.push_back(c);
  return name;
}

bool PressButtonForKey(engine::Engine& engine, std::string_view key) {
  engine::Button* found = nullptr;
  engine.ForEachActive([&](engine::GameObject& o) {
    auto* button = o.GetComponent<engine::Button>();
    if (!button || !button->IsInteractable()) return true;
    for (const KeyButton& binding : kKeyButtons)
      if (binding.key == key && Matches(binding, *button)) found = button;
    return found == nullptr;
  });
  // Pressed only after the walk, so that what the press changes cannot disturb the iteration. A
  // button that refuses the press gives false.
  return found && found->Press();
}

std::string KeyForButton(const engine::Button& button) {
  for (const KeyButton& binding : kKeyButtons)
    if (Matches(binding, button)) return std::string(binding.shown);
  // A widget that taps a button of the rig shows that button's key (the rig reads the key).
  for (const engine::PersistentCall& call : button.onClick.calls)
    if (call.method == "TapButton" && call.argumentKind == "string")
      return KeyForRigButton(call.stringArgument);
  return {};
}

std::string KeyForRigButton(std::string_view name) {
  if (name == "Jump") return "Space";
  if (name == "Sprint") return "Shift";
  if (name == "Roll") return "Ctrl";
  return {};
}

const std::vector<std::pair<std::string, std::string>>& KeyMap() {
  static const std::vector<std::pair<std::string, std::string>> keys{
      {"W A S D or the arrows", "move"},
      {"Left Shift", "sprint"},
      {"Left Ctrl", "roll"},
      {"Space", "jump"},
      {"J  K  L", "combo, punch, boxing"},
      {"1  2  3", "the three powers"},
      {"Esc", "pause and resume"},
      {"Mouse", "press the buttons; drag the stick"},
  };
  return keys;
}

}  // namespace render
