#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/ui/text.h"
#include "game/level/level_stats.h"
#include "game/level/timer.h"

namespace silverback {

// Runs one visit of the gameplay scene: sky and skin, the career level's set-up and introduction,
// the mission text, start of play, kill counting and the watch for the gorilla's death. The HUD's
// end-of-level routine takes over from there.
class GameManager : public engine::Behaviour {
  SB_COMPONENT(GameManager, engine::Behaviour)
 public:
  static inline engine::Ref<GameManager> instance;

  engine::Ref<engine::GameObject> CutScene;
  engine::Ref<engine::GameObject> DesCutScene;
  engine::Ref<engine::GameObject> jumpbtn;
  std::vector<engine::Ref<engine::Material>> SkyBoxes;
  engine::Ref<engine::SkinnedMeshRenderer> GorillaMesh;
  std::vector<engine::Ref<engine::Material>> GorillaMaterial;
  engine::Ref<engine::GameObject> CareerModeLevels;
  engine::Ref<engine::GameObject> activeLevel;
  engine::Ref<engine::GameObject> activeObjective;
  engine::Ref<engine::GameObject> pauseButton;
  engine::Ref<engine::GameObject> skipAnimationBtn;
  engine::Ref<engine::GameObject> missionInstructionBox;
  engine::Ref<engine::Text> CareerM_Text_Instruction;
  engine::Ref<LevelStats> levelStats;
  std::int32_t levelNo = 0;
  float targetTime = 0;
  engine::Ref<engine::Transform> spawnPoints;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<Timer> timerRef;
  engine::Ref<engine::Text> killingText;
  std::int32_t _totalKill = 0;
  std::int32_t _kills = 0;
  engine::Ref<engine::AudioSource> GamePlaySound;
  engine::Ref<engine::Text> LevelNumber;
  engine::Ref<engine::AudioSource> deathSourceSound;
  std::vector<engine::Ref<engine::GameObject>> cutScenes;
  engine::Ref<engine::GameObject> CutSceneSkipBtn;
  bool isPlayerDie = false;
  bool sceneOff = false;
  std::int32_t ran = 0;
  bool playerHealthBool = false;

  void Fields(engine::FieldVisitor& v) override {
    v("CutScene", CutScene);
    v("DesCutScene", DesCutScene);
    v("jumpbtn", jumpbtn);
    v("SkyBoxes", SkyBoxes);
    v("GorillaMesh", GorillaMesh);
    v("GorillaMaterial", GorillaMaterial);
    v("CareerModeLevels", CareerModeLevels);
    v("activeLevel", activeLevel);
    v("activeObjective", activeObjective);
    v("pauseButton", pauseButton);
    v("skipAnimationBtn", skipAnimationBtn);
    v("missionInstructionBox", missionInstructionBox);
    v("CareerM_Text_Instruction", CareerM_Text_Instruction);
    v("levelStats", levelStats);
    v("levelNo", levelNo);
    v("targetTime", targetTime);
    v("spawnPoints", spawnPoints);
    v("Player", Player);
    v("timerRef", timerRef);
    v("killingText", killingText);
    v("_totalKill", _totalKill);
    v("_kills", _kills);
    v("GamePlaySound", GamePlaySound);
    v("LevelNumber", LevelNumber);
    v("deathSourceSound", deathSourceSound);
    v("cutScenes", cutScenes);
    v("CutSceneSkipBtn", CutSceneSkipBtn);
    v("isPlayerDie", isPlayerDie);
    v("sceneOff", sceneOff);
    v("ran", ran);
    v("playerHealthBool", playerHealthBool);
  }

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Scene controls and animation events.
  void Counter();
  void StartLevel();
  void SkipAnimBtn();
  void SoundOn();

  void EnemyKill();
  void EnemiesOn();
  void EnemiesOnLater();
  void DeactiveMissionDialog();
  void StartTimer();

  // The game's side of the gorilla's jump: hides the jump control for 1 s.
  void OnJump();
  void EnableJumpBtn();

  engine::Routine LevelAnims();
  engine::Routine Typer(std::string instruction);
  engine::Routine Wait();
  engine::Routine WaitForplayer();

 private:
  void ConnectJump();
  void SetUpLevel();
  void SetUpCareerLevel();
  void PlaceCutScene();
  void StartMusic();
  void ShowKills();
  void StartGameOverUI(bool result);
  void PlayNextSound();
  void PlayNormalSound();
};

}  // namespace silverback
