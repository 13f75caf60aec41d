#include "game/frontend/kill_counter_caption.h"

#include "game/level/game_manager.h"
#include "game/progress/preferences.h"

namespace silverback {

SB_DEFINE_COMPONENT(KillCounterCaption);

void KillCounterCaption::Start() {
  // The mode is chosen in the menu; it stays the same for the whole visit.
  endless_ = Preferences::Instance(Prefs()).Mode() != 0;
  if (label) label->SetText(endless_ ? endlessWord : careerWord);
}

void KillCounterCaption::LateUpdate() {
  if (!endless_ || !counter) return;
  const auto& manager = GameManager::instance;
  const std::string shown = std::to_string(manager ? manager->_kills : 0);
  if (counter->text != shown) counter->SetText(shown);
}

}  // namespace silverback
