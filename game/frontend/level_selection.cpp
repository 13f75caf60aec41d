/*
 * Sets up the career level buttons once from the stored highest unlocked level, then moves the
 * highlight as levels are picked. Start and SelectLevel both write the choice through Preferences,
 * so the store, not a field here, holds the level to play.
 */
#include "game/frontend/level_selection.h"

#include <cstddef>

#include "engine/app/application.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/frontend/main_menu_manager.h"
#include "game/progress/preferences.h"

namespace silverback {

SB_DEFINE_COMPONENT(LevelSelection);

namespace {

// Null for an unset object or a missing child. SetActive ignores null, so a button without a badge
// or highlight is simply passed over.
engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& object, int index) {
  if (!object) return nullptr;
  engine::Transform* child = object->transform().GetChild(index);
  return child ? &child->gameObject() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void LevelSelection::Start() {
  unlocklevels = Preferences::Instance(Prefs()).LevelUnlockCareerMode();
  for (std::size_t i = 0; i < levelBtns.size(); ++i) {
    const auto& levelButton = levelBtns[i];
    if (!levelButton) continue;
    // With unlocklevels at 2, buttons 0 to 2 answer and those from 3 on are locked.
    const bool locked = static_cast<std::int32_t>(i) > unlocklevels;
    if (auto* button = levelButton->GetComponent<engine::Button>())
      button->SetInteractable(!locked);
    SetActive(ChildOf(levelButton, 1), locked);
    // Only turns a highlight on; the other buttons keep the state they were set up with until
    // SelectLevel runs.
    if (static_cast<std::int32_t>(i) == unlocklevels) SetActive(ChildOf(levelButton, 2), true);
  }
  // What is highlighted is what PLAY plays.
  if (unlocklevels >= 0 && static_cast<std::size_t>(unlocklevels) < levelBtns.size()) {
    // Stored only when the level has a button: with 10 buttons and unlocklevels at 10, the earlier
    // choice stays.
    Preferences::Instance(Prefs()).LevelCareerMode(unlocklevels);
    if (playButton) playButton->SetInteractable(true);
  }
  Service<engine::Application>().SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void LevelSelection::SelectLevel(std::int32_t levelNo) {
  if (MainMenuManager::instance(engine()) && MainMenuManager::instance(engine())->myAudio)
    MainMenuManager::instance(engine())->myAudio->Play();
  Preferences::Instance(Prefs()).LevelCareerMode(levelNo);
  // Visits every button so the old highlight goes out as the new one comes on.
  for (std::size_t i = 0; i < levelBtns.size(); ++i)
    SetActive(ChildOf(levelBtns[i], 2), static_cast<std::int32_t>(i) == levelNo);
}

}  // namespace silverback
