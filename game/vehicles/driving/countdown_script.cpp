/*
 * Runs the countdown on game time: Start finds the loop and arms the count, then physics steps
 * work out the whole seconds elapsed and choose the text from them.
 */
#include "game/vehicles/driving/countdown_script.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace silverback {

SB_DEFINE_COMPONENT(CountdownScript);

void CountdownScript::Start() {
  if (engine::GameObject* loop = engine().FindWithTag("gamemasterloop"))
    gameMasterLoop = loop->GetComponent<GameMasterLoop>();
  startCounting();
}

void CountdownScript::FixedUpdate() {
  if (startCountingDown) updateImage();
}

void CountdownScript::startCounting() {
  if (countDownText) {
    countDownText->gameObject().SetActive(true);
    countDownText->SetText("3");
  }
  startTime = Time().time();
  oldSeconds = 0;
  countDown = 3;
  startCountingDown = true;
}

void CountdownScript::updateImage() {
  // Truncated to whole seconds: 0.9 s gives 0 and leaves the "3", 1.2 s gives 1 and shows "2".
  const auto seconds = static_cast<std::int32_t>(Time().time() - startTime) % 60;
  if (seconds >= 3) {
    // Stops FixedUpdate from calling again, so startGame runs once per countdown.
    startCountingDown = false;
    if (gameMasterLoop) gameMasterLoop->startGame();
    if (countDownText) countDownText->gameObject().SetActive(false);
  }
  if (countDownText) {
    if (seconds == 2)
      countDownText->SetText("1");
    else if (seconds == 1)
      countDownText->SetText("2");
  }
  oldSeconds = seconds;
}

}  // namespace silverback
