#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace silverback {

// The driving scene's flow, on the object tagged "gamemasterloop": shows the chosen car, runs the
// survival timer, pauses and resumes, shows the game-over panel and leaves by build index.
class GameMasterLoop : public engine::Behaviour {
  SB_COMPONENT(GameMasterLoop, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::GameObject>, car1);
  SB_FIELD(engine::Ref<engine::GameObject>, car2);
  SB_FIELD(bool, gameStarted) = false;
  SB_FIELD(float, startTime) = 0;
  SB_FIELD(bool, beginTimer) = false;
  SB_FIELD(engine::Ref<engine::Text>, guiTimeText);
  SB_FIELD(bool, gameOver) = false;
  SB_FIELD(engine::Ref<engine::GameObject>, pauseButton);
  SB_FIELD(engine::Ref<engine::GameObject>, turnRightButton);
  SB_FIELD(engine::Ref<engine::GameObject>, turnLeftButton);
  SB_FIELD(engine::Ref<engine::GameObject>, pauseMenu);
  SB_FIELD(engine::Ref<engine::GameObject>, resumeButton);
  // What the shared panel says: "paused" over the pause menu; after a crash, the result, with
  // the time driven in `crashTime`.
  SB_FIELD(engine::Ref<engine::GameObject>, pausedTitle);
  SB_FIELD(engine::Ref<engine::GameObject>, crashResult);
  SB_FIELD(engine::Ref<engine::Text>, crashTime);

  void Start() override { showSelectedPlayerCar(); }
  void Update() override { updateGUITime(); }

  SB_METHOD(void, startGame)();
  SB_METHOD(void, startTimer)();
  SB_METHOD(void, stopTimer)();
  SB_METHOD(void, pause)();
  SB_METHOD(void, resume)();
  SB_METHOD(void, restart)();
  SB_METHOD(void, mainMenu)();
  SB_METHOD(void, gameOverMenuShow)();
  SB_METHOD(void, showSelectedPlayerCar)();
  SB_METHOD(void, updateGUITime)();

 private:
  void ShowControls(bool shown);
};

}  // namespace silverback
