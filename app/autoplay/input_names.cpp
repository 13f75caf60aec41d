/*
 * Decides which button and key names a recording may use, by exact, case-sensitive match. Names
 * with a regular form (letters, digits, function keys, keypad digits) are checked by rule, the
 * others by a search of a fixed table.
 */
#include "app/autoplay/input_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace autoplay {

namespace {

// RigButtonNames lists them in this order.
constexpr std::array<std::string_view, 3> kRigButtons{"Jump", "Roll", "Sprint"};

// The keys of a desktop keyboard, as the front end names them. Letters, digits and F1 to F24
// are checked by their form below.
constexpr std::array<std::string_view, 70> kKeys{
    "Return",      "Escape",   "Backspace", "Tab",         "Space",       "'",         ",",
    "-",           ".",        "/",         ";",           "=",           "[",         "\\",
    "]",           "`",        "CapsLock",  "PrintScreen", "ScrollLock",  "Pause",     "Insert",
    "Home",        "PageUp",   "Delete",    "End",         "PageDown",    "Right",     "Left",
    "Down",        "Up",       "Numlock",   "Keypad/",     "Keypad*",     "Keypad-",   "Keypad+",
    "KeypadEnter", "Keypad.",  "Keypad=",   "Keypad,",     "Application", "Menu",      "Help",
    "Undo",        "Cut",      "Copy",      "Paste",       "Find",        "Mute",      "VolumeUp",
    "VolumeDown",  "LeftCtrl", "LeftShift", "LeftAlt",     "LeftGUI",     "RightCtrl", "RightShift",
    "RightAlt",    "RightGUI", "Select",    "Stop",        "Execute",     "Again",     "Power",
    "Clear",       "Cancel",   "Prior",     "Separator",   "Out",         "Oper",      "AltGr"};

bool IsFunctionKey(std::string_view name) {
  // At most two digits follow the 'F', so the number below cannot overflow. A leading zero is
  // refused: "F5" is a key, "F05" is not.
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F' || name[1] == '0') return false;
  int number = 0;
  for (const char c : name.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // "F24" gives 2, then 2 * 10 + 4 = 24, the highest allowed; "F25" gives 25 and fails.
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 24;
}

}  // namespace

bool IsRigButton(std::string_view name) {
  return std::find(kRigButtons.begin(), kRigButtons.end(), name) != kRigButtons.end();
}

bool IsKeyName(std::string_view name) {
  // Letters count in upper case only: "A" is a key, "a" is not. The cast is needed because these
  // functions are undefined for negative char values.
  if (name.size() == 1 && (std::isupper(static_cast<unsigned char>(name[0])) ||
                           std::isdigit(static_cast<unsigned char>(name[0]))))
    return true;
  // "Keypad" is 6 long, so the digit is at index 6. "Keypad+" has the same length but no digit
  // there, and is found in the table instead.
  if (name.size() == 7 && name.starts_with("Keypad") &&
      std::isdigit(static_cast<unsigned char>(name[6])))
    return true;
  return IsFunctionKey(name) || std::find(kKeys.begin(), kKeys.end(), name) != kKeys.end();
}

std::string RigButtonNames() {
  std::string names;
  // The separator goes before each name but the first, while `names` is still empty.
  for (const std::string_view name : kRigButtons)
    names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

}  // namespace autoplay
