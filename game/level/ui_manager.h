#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace silverback {

// The gameplay HUD: pause and resume, leaving the level, the end-of-level panels with their coin
// payment, unlocking, and the handlers of the reward offers.
class UIManager : public engine::Behaviour {
  SB_COMPONENT(UIManager, engine::Behaviour)
 public:
  SB_CLASS_FIELD(engine::Ref<UIManager>, instance);

  SB_FIELD(engine::Ref<engine::GameObject>, PauseDialouge);
  SB_FIELD(engine::Ref<engine::GameObject>, LoadingDialouge);
  SB_FIELD(engine::Ref<engine::GameObject>, LoadingBAckMainMenu);
  SB_FIELD(engine::Ref<engine::GameObject>, WinDialouge);
  SB_FIELD(engine::Ref<engine::GameObject>, LoseDialouge);
  SB_FIELD(engine::Ref<engine::GameObject>, Next);
  SB_FIELD(engine::Ref<engine::GameObject>, healthUpPanel);
  SB_FIELD(bool, gameOverOnce) = true;
  SB_FIELD(engine::Ref<engine::Text>, RewardOnComplete);
  SB_FIELD(engine::Ref<engine::Text>, totalCashOnComplete);
  SB_FIELD(engine::Ref<engine::Text>, RewardOnFail);
  SB_FIELD(engine::Ref<engine::Text>, totalCashOnFail);
  SB_FIELD(std::vector<engine::Ref<engine::AudioSource>>, stopAudios);
  SB_FIELD(engine::Ref<engine::GameObject>, RewardOnCompletePanel);
  SB_FIELD(engine::Ref<engine::AudioSource>, NextSound);
  SB_FIELD(engine::Ref<engine::AudioSource>, RestartSond);
  SB_FIELD(engine::Ref<engine::AudioSource>, NormalSound);
  SB_FIELD(std::int32_t, temp) = 0;
  SB_FIELD(bool, isHealth) = false;

  void Awake() override;
  void Start() override;

  // The end-of-level routine. The level controller starts it as a routine of its own, so it lives
  // as long as the controller does; it ends quietly if this HUD is gone by then.
  SB_METHOD(engine::Routine, GameOverUI)(bool result, float delayTime);
  SB_METHOD(void, UnlockLevel)();

  SB_METHOD(void, Pause)();
  SB_METHOD(void, Resume)();
  SB_METHOD(void, StopAllAudios)();
  SB_METHOD(void, ResumeAllAudios)();

  SB_METHOD(void, Restart)();
  SB_METHOD(void, Menu)();
  SB_METHOD(void, NextLevel)();

  SB_METHOD(void, ShowHealthPanel)();
  SB_METHOD(void, HealthUpYes)();
  SB_METHOD(void, HealthUpNo)();

  SB_METHOD(void, HealthReward)();
  SB_METHOD(void, DoubleReward)();
  SB_METHOD(void, onRewardedVideoCompleted)();
  SB_METHOD(void, doubleCoinsFun)();
  SB_METHOD(void, RewardMediKit)();
  SB_METHOD(void, RewardPanelOff)();
  SB_METHOD(void, MediKitFun)();

 private:
  static engine::Routine EndOfLevel(engine::Ref<UIManager> self, bool result, float delayTime);
  void LevelComplete();
  void GameOver();
};

}  // namespace silverback
