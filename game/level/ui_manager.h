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
  static inline engine::Ref<UIManager> instance;

  engine::Ref<engine::GameObject> PauseDialouge;
  engine::Ref<engine::GameObject> LoadingDialouge;
  engine::Ref<engine::GameObject> LoadingBAckMainMenu;
  engine::Ref<engine::GameObject> WinDialouge;
  engine::Ref<engine::GameObject> LoseDialouge;
  engine::Ref<engine::GameObject> Next;
  engine::Ref<engine::GameObject> healthUpPanel;
  bool gameOverOnce = true;
  engine::Ref<engine::Text> RewardOnComplete;
  engine::Ref<engine::Text> totalCashOnComplete;
  engine::Ref<engine::Text> RewardOnFail;
  engine::Ref<engine::Text> totalCashOnFail;
  std::vector<engine::Ref<engine::AudioSource>> stopAudios;
  engine::Ref<engine::GameObject> RewardOnCompletePanel;
  engine::Ref<engine::AudioSource> NextSound;
  engine::Ref<engine::AudioSource> RestartSond;
  engine::Ref<engine::AudioSource> NormalSound;
  std::int32_t temp = 0;
  bool isHealth = false;

  void Fields(engine::FieldVisitor& v) override {
    v("PauseDialouge", PauseDialouge);
    v("LoadingDialouge", LoadingDialouge);
    v("LoadingBAckMainMenu", LoadingBAckMainMenu);
    v("WinDialouge", WinDialouge);
    v("LoseDialouge", LoseDialouge);
    v("Next", Next);
    v("healthUpPanel", healthUpPanel);
    v("gameOverOnce", gameOverOnce);
    v("RewardOnComplete", RewardOnComplete);
    v("totalCashOnComplete", totalCashOnComplete);
    v("RewardOnFail", RewardOnFail);
    v("totalCashOnFail", totalCashOnFail);
    v("stopAudios", stopAudios);
    v("RewardOnCompletePanel", RewardOnCompletePanel);
    v("NextSound", NextSound);
    v("RestartSond", RestartSond);
    v("NormalSound", NormalSound);
    v("temp", temp);
    v("isHealth", isHealth);
  }
  bool WantsFrameCalls() const override { return false; }

  void Awake() override;
  void Start() override;

  // The end-of-level routine. The level controller starts it as a routine of its own, so it lives
  // as long as the controller does; it ends quietly if this HUD is gone by then.
  engine::Routine GameOverUI(bool result, float delayTime);
  void UnlockLevel();

  void Pause();
  void Resume();
  void StopAllAudios();
  void ResumeAllAudios();

  void Restart();
  void Menu();
  void NextLevel();

  void ShowHealthPanel();
  void HealthUpYes();
  void HealthUpNo();

  void HealthReward();
  void DoubleReward();
  void onRewardedVideoCompleted();
  void doubleCoinsFun();
  void RewardMediKit();
  void RewardPanelOff();
  void MediKitFun();

 private:
  static engine::Routine EndOfLevel(engine::Ref<UIManager> self, bool result, float delayTime);
  void LevelComplete();
  void GameOver();
};

}  // namespace silverback
