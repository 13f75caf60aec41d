/*
 * Turns the menu's button presses into visible changes by switching scene objects on and off. No
 * variable records the current panel, so which objects are active is the whole state, and a
 * handler has to switch off what it leaves. Start publishes the instance, through which the mode
 * selection plays the same click sound. Volume and profile data pass through the settings store,
 * and the two store buttons share one helper that builds and opens the address.
 */
#include "game/frontend/main_menu_manager.h"

#include <cstddef>
#include <cstdint>

#include "engine/app/application.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/settings/settings_store.h"
#include "game/frontend/store_page.h"
#include "kits/analytics/analytics.h"

namespace silverback {

SB_DEFINE_COMPONENT(MainMenuManager);

namespace {

// Skips an unassigned reference, so a scene without some panel or overlay still gets the rest of
// the handler.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void MainMenuManager::Start() {
  instance() = this;
  // Game time runs at normal speed from here on, whatever scale was in force before the menu
  // started.
  Time().SetTimeScale(1);
  Service<engine::Application>().SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  Service<kits::analytics::Analytics>().LogEvent("MainMenu");
}

void MainMenuManager::PlayClickSound() {
  if (myAudio) myAudio->Play();
}

// ---------------------------------------------------------------------------------------------
// Panels

void MainMenuManager::FormMainToCharacter() {
  // Only the overlay is switched on here; this handler does not activate CharacterSelection
  // itself.
  SetActive(LoadingGoPlayerSeletion, true);
  PlayClickSound();
  SetActive(mainMenuPanel, false);
  Service<kits::analytics::Analytics>().LogEvent("PlayerSeletion");
}

void MainMenuManager::FromCharacterToMain() {
  SetActive(LoadingPlayerSeletionBackMainMenu, true);
  PlayClickSound();
  SetActive(CharacterSelection, false);
}

void MainMenuManager::FormCharacterToMode() {
  SetActive(LoadingGoModeSeletion, true);
  PlayClickSound();
  // Unlike the step from the menu to the characters, the destination panel is switched on here,
  // together with the overlay.
  SetActive(Mode_levelSelectionPanel, true);
  SetActive(CharacterSelection, false);
  Service<kits::analytics::Analytics>().LogEvent("ModeSeletion");
}

void MainMenuManager::FromModeToCharacter() {
  SetActive(LoadingModeSeletionBackPlayerSeletion, true);
  PlayClickSound();
  SetActive(Mode_levelSelectionPanel, false);
}

void MainMenuManager::FromMainToExit() {
  PlayClickSound();
  // The main menu stays active behind the exit question, unlike with the settings and reward
  // panels, which replace it.
  SetActive(ExitPanel, true);
}

void MainMenuManager::FromExitToMain() {
  PlayClickSound();
  SetActive(mainMenuPanel, true);
  SetActive(ExitPanel, false);
}

void MainMenuManager::ExitYes() {
  PlayClickSound();
  Service<engine::Application>().Quit();
}

void MainMenuManager::SettinFun() {
  PlayClickSound();
  SetActive(SettingPanel, true);
  SetActive(mainMenuPanel, false);
}

void MainMenuManager::SettingOff() {
  PlayClickSound();
  SetActive(SettingPanel, false);
  SetActive(mainMenuPanel, true);
}

void MainMenuManager::Reward() {
  PlayClickSound();
  SetActive(DailyRewardPanel, true);
  SetActive(mainMenuPanel, false);
}

void MainMenuManager::RewardClose_btn() {
  PlayClickSound();
  SetActive(DailyRewardPanel, false);
  SetActive(mainMenuPanel, true);
}

void MainMenuManager::ProfileReSet() {
  PlayClickSound();
  SetActive(playerProfilePanel, true);
}

void MainMenuManager::PlayGame() {
  PlayClickSound();
  if (LoadingDailog) LoadingDailog->gameObject().SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Volume and profile

void MainMenuManager::GameVolume() {
  const float value = MusicVolume->value();
  // The gameplay scene reads the same key when it starts its music, so the two must be renamed
  // together.
  Prefs().SetFloat("gameVolume", value);
  if (MenuSound) MenuSound->SetVolume(value);
}

// A picture number the list does not cover shows the first picture; the stored number stays.
void MainMenuManager::PlayerProfileSet() {
  if (playerName) playerName->SetText(Prefs().GetString("name"));
  const std::int32_t stored = Prefs().GetInt("playerImage");
  // A negative number would become a huge index in this conversion, so the test below also looks
  // at the signed value. With four pictures, 3 is used as it is, while 4 and -1 both fall back to
  // 0.
  std::size_t index = static_cast<std::size_t>(stored);
  if (stored < 0 || index >= allImagesForPlayer.size()) {
    Log("No profile picture " + std::to_string(stored) + ", showing picture 0");
    index = 0;
  }
  // The range is tested again because the list may be empty, when even picture 0 does not exist.
  // Both images then receive a null sprite.
  const engine::Ref<engine::Sprite> picture =
      index < allImagesForPlayer.size() ? allImagesForPlayer[index] : nullptr;
  if (PlayerImage) PlayerImage->sprite = picture;
  if (dailyRewardImage) dailyRewardImage->sprite = picture;
}

// ---------------------------------------------------------------------------------------------
// Store pages

void MainMenuManager::MoreGamesButton() {
  PlayClickSound();
  OpenStorePage("/store/apps/developer", developerAccountName);
}

void MainMenuManager::RateUsButton() {
  PlayClickSound();
  OpenStorePage("/store/apps/details", Service<engine::Application>().identifier());
}

void MainMenuManager::OpenStorePage(const std::string& path, const std::string& id) {
  // A host that is not a plain host name yields no address, and the button then does nothing
  // beyond its click.
  if (auto url = StorePageUrl(storeHost, path, id)) Service<engine::Application>().OpenURL(*url);
}

}  // namespace silverback
