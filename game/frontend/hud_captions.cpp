#include "game/frontend/hud_captions.h"

#include "game/level/game_manager.h"
#include "game/progress/preferences.h"

namespace silverback {

SB_DEFINE_COMPONENT(HudCaptions);

void HudCaptions::Start() {
  // The mode is chosen in the menu; it stays the same for the whole visit.
  endless_ = Preferences::Instance(Prefs()).Mode() != 0;
  if (label) label->SetText(endless_ ? endlessWord : careerWord);
}

void HudCaptions::LateUpdate() {
  if (clockLabel && clock) {
    const bool timed = !clock->text.empty();
    if (clockLabel->activeSelf() != timed) clockLabel->SetActive(timed);
  }
  if (!endless_ || !counter) return;
  const auto& manager = GameManager::instance(engine());
  const std::string shown = std::to_string(manager ? manager->_kills : 0);
  if (counter->text != shown) counter->SetText(shown);
}

}  // namespace silverback
