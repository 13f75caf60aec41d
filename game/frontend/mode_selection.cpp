/*
 * Carries the chosen mode from the stored preference to the highlight and, for direct play, on to
 * the gameplay scene. Loading leaves its operation in asyncLevelLoad, and FixedUpdate polls that
 * to fill the bar.
 */
#include "game/frontend/mode_selection.h"

#include <algorithm>
#include <cstddef>

#include "game/frontend/main_menu_manager.h"
#include "game/progress/game_mode.h"
#include "game/progress/preferences.h"

namespace silverback {

SB_DEFINE_COMPONENT(ModeSelection);

void ModeSelection::Start() {
  instance() = this;
  ShowHover(Preferences::Instance(Prefs()).Mode());
  if (modecash) modecash->SetText(std::to_string(Preferences::Instance(Prefs()).Score()));
}

void ModeSelection::ShowHover(std::int32_t mode) {
  // A mode without an entry in the list switches every highlight off.
  for (std::size_t i = 0; i < Hovers.size(); ++i)
    if (Hovers[i]) Hovers[i]->SetActive(static_cast<std::int32_t>(i) == mode);
}

void ModeSelection::SelectMode(std::int32_t value) {
  if (MainMenuManager::instance(engine())) MainMenuManager::instance(engine())->PlayClickSound();
  Preferences::Instance(Prefs()).Mode(value);
  ShowHover(value);
  if (value == GameMode::DirectPlay) {
    StartCoroutine(Loading("GamePlay"));
    if (LoadingDailog) LoadingDailog->SetActive(true);
  }
}

engine::Routine ModeSelection::Loading(std::string LevelName) {
  co_await engine::WaitForSeconds{0.5};
  asyncLevelLoad = Scenes().LoadSceneAsync(LevelName);
  co_await asyncLevelLoad->Wait();
}

void ModeSelection::FixedUpdate() {
  // Empty until the wait in Loading is over, so the bar stays untouched for the first half second.
  if (!asyncLevelLoad) return;
  if (LoadingFiller)
    LoadingFiller->SetFillAmount(std::clamp(asyncLevelLoad->progress(), 0.0f, 1.0f));
  else
    Log("Async not loaded!");
}

}  // namespace silverback
