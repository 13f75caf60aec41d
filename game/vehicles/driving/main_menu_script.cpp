/*
 * Switches between the play button and the choice of car, and starts a run from that choice. The
 * car number is stored before the scene is loaded, because GameMasterLoop reads it when the
 * driving scene starts.
 */
#include "game/vehicles/driving/main_menu_script.h"

#include "engine/core/scene_manager.h"
#include "game/progress/player_pref_handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(MainMenuScript);

void MainMenuScript::playButtonPressed() {
  ShowCarChoice(true);
}

void MainMenuScript::backButtonPressed() {
  ShowCarChoice(false);
}

void MainMenuScript::car1ButtonPressed() {
  Drive(1);
}

void MainMenuScript::car2ButtonPressed() {
  Drive(2);
}

void MainMenuScript::ShowCarChoice(bool shown) {
  for (auto* button : {&car1Button, &car2Button, &mainMenuButton})
    if (*button) (*button)->SetActive(shown);
  if (playButton) playButton->SetActive(!shown);
}

void MainMenuScript::Drive(int car) {
  PlayerPrefHandler::setSelectedCar(Prefs(), car);
  Scenes().LoadScene(1);
}

}  // namespace silverback
