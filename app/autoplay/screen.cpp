/*
 * Answers questions about the screen by looking objects up by path and reading one component from
 * them. The readers go through Shown, and a missing object or component gives a plain fallback
 * (false, an empty text or the caller's value), so callers need no null checks of their own.
 */
#include "app/autoplay/screen.h"

#include <cctype>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace autoplay::screen {

std::string menu::LevelButton(int number) {
  return "/Canvas/Mode_levelSelectionPanel/Controls/Levels/Level" + std::to_string(number);
}

engine::GameObject* Shown(engine::Engine& engine, std::string_view path) {
  return engine.Find(path);
}

bool IsShown(engine::Engine& engine, std::string_view path) {
  return Shown(engine, path) != nullptr;
}

bool CanPress(engine::Engine& engine, std::string_view path) {
  engine::GameObject* shown = Shown(engine, path);
  const engine::Button* button = shown ? shown->GetComponent<engine::Button>() : nullptr;
  return button && button->IsInteractable();
}

std::string TextOf(engine::Engine& engine, std::string_view path) {
  engine::GameObject* shown = Shown(engine, path);
  const engine::Text* text = shown ? shown->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

float FillOf(engine::Engine& engine, std::string_view path, float otherwise) {
  engine::GameObject* shown = Shown(engine, path);
  const engine::Image* image = shown ? shown->GetComponent<engine::Image>() : nullptr;
  return image ? image->fillAmount() : otherwise;
}

// Signs are ignored and a text without digits gives 0, so a caller cannot tell that case from a
// written 0.
int NumberIn(std::string_view text, bool last) {
  int found = 0;
  size_t i = 0;
  while (i < text.size()) {
    // The cast matters: isdigit is undefined for negative char values, which non-ASCII bytes can
    // be.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    int value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
      value = value * 10 + (text[i++] - '0');
    found = value;
    // Without `last` the first run of digits ends the search; with it later runs overwrite the
    // result, so "3 / 5" gives 5.
    if (!last) break;
  }
  return found;
}

}  // namespace autoplay::screen
