/*
 * Runs a drive from the chosen car to the crash panel. startGame sets the timer going and shows
 * the controls, updateGUITime redraws the clock each frame, and pausing and crashing share one
 * panel whose parts are switched to suit. Leaving or resuming first restores the time scale that
 * pause set to 0.
 */
#include "game/vehicles/driving/game_master_loop.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/progress/player_pref_handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(GameMasterLoop);

namespace {
// Lets a scene leave any of these references empty.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void GameMasterLoop::showSelectedPlayerCar() {
  const std::int32_t selected = PlayerPrefHandler::getSelectedCar(Prefs());
  if (selected == 2)
    Show(car2, true);
  else if (selected == 1)
    Show(car1, true);
}

void GameMasterLoop::updateGUITime() {
  if (gameOver || !beginTimer || !guiTimeText) return;
  // Subtracts in double so that the hundredths suffer less rounding late in a long session.
  const double elapsed = Time().timeAsDouble() - static_cast<double>(startTime);
  const auto seconds = static_cast<std::int64_t>(elapsed);
  // An elapsed time of 75.5 seconds gives 75 whole seconds and 7550 % 100 = 50, shown as
  // "01:15:50".
  const auto hundredths = static_cast<std::int64_t>(elapsed * 100) % 100;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60), static_cast<long long>(hundredths));
  guiTimeText->SetText(text);
}

void GameMasterLoop::startGame() {
  // A car that crashed before the start keeps its game-over panel.
  if (gameOver) return;
  if (guiTimeText) guiTimeText->gameObject().SetActive(true);
  gameStarted = true;
  startTimer();
  // Started within the frame in which the player paused: resuming shows the controls.
  if (!(pauseMenu && pauseMenu->activeSelf())) ShowControls(true);
}

void GameMasterLoop::startTimer() {
  // A repeated call keeps the running start time; after stopTimer the count begins again from
  // zero.
  if (beginTimer) return;
  beginTimer = true;
  startTime = Time().time();
}

void GameMasterLoop::stopTimer() {
  beginTimer = false;
}

void GameMasterLoop::pause() {
  Show(pauseMenu, true);
  Show(resumeButton, true);
  Show(pausedTitle, true);
  // Pause and game over use the same panel, so each must hide the other's parts.
  Show(crashResult, false);
  ShowControls(false);
  Time().SetTimeScale(0);
}

void GameMasterLoop::resume() {
  ShowControls(true);
  Show(pauseMenu, false);
  Time().SetTimeScale(1);
}

void GameMasterLoop::restart() {
  Time().SetTimeScale(1);
  Scenes().LoadScene(Scenes().GetActiveScene().buildIndex());
}

void GameMasterLoop::mainMenu() {
  Time().SetTimeScale(1);
  Scenes().LoadScene(0);
}

void GameMasterLoop::gameOverMenuShow() {
  Time().SetTimeScale(1);
  Show(pauseMenu, true);
  Show(resumeButton, false);
  Show(pausedTitle, false);
  Show(crashResult, true);
  // Reuses the clock's last text, which updateGUITime leaves unchanged once gameOver is set, so
  // both show the same time.
  if (crashTime) crashTime->SetText("You lasted " + (guiTimeText ? guiTimeText->text : ""));
  ShowControls(false);
}

void GameMasterLoop::ShowControls(bool shown) {
  Show(pauseButton, shown);
  Show(turnLeftButton, shown);
  Show(turnRightButton, shown);
}

}  // namespace silverback
