/*
 * Declares the controller of the gameplay scene together with the scene references and visit state
 * it works on. Much of that state is filled in order by Start and the career set-up, and later
 * calls such as StartTimer and LevelAnims depend on it. The routines and the methods started by
 * name with Invoke share these fields instead of passing values to one another.
 */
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
  // Set in Start; the jump callback finds the manager through it.
  SB_CLASS_FIELD(engine::Ref<GameManager>, instance);

  SB_FIELD(engine::Ref<engine::GameObject>, CutScene);
  // The copy of CutScene that Start creates.
  SB_FIELD(engine::Ref<engine::GameObject>, DesCutScene);
  SB_FIELD(engine::Ref<engine::GameObject>, jumpbtn);
  SB_FIELD(std::vector<engine::Ref<engine::Material>>, SkyBoxes);
  SB_FIELD(engine::Ref<engine::SkinnedMeshRenderer>, GorillaMesh);
  // Indexed by the stored gorilla number, with the first entry as the fallback.
  SB_FIELD(std::vector<engine::Ref<engine::Material>>, GorillaMaterial);
  // Its children are the career levels in order, so a child's position is its level number.
  SB_FIELD(engine::Ref<engine::GameObject>, CareerModeLevels);
  SB_FIELD(engine::Ref<engine::GameObject>, activeLevel);
  SB_FIELD(engine::Ref<engine::GameObject>, activeObjective);
  SB_FIELD(engine::Ref<engine::GameObject>, pauseButton);
  SB_FIELD(engine::Ref<engine::GameObject>, skipAnimationBtn);
  SB_FIELD(engine::Ref<engine::GameObject>, missionInstructionBox);
  SB_FIELD(engine::Ref<engine::Text>, CareerM_Text_Instruction);
  // Taken from activeLevel during career set-up; the mission text, kill total and level time come
  // from it.
  SB_FIELD(engine::Ref<LevelStats>, levelStats);
  SB_FIELD(std::int32_t, levelNo) = 0;
  // The value handed to the timer when the count-down starts.
  SB_FIELD(float, targetTime) = 0;
  SB_FIELD(engine::Ref<engine::Transform>, spawnPoints);
  SB_FIELD(engine::Ref<engine::GameObject>, Player);
  SB_FIELD(engine::Ref<Timer>, timerRef);
  SB_FIELD(engine::Ref<engine::Text>, killingText);
  // Copied from the level's totalCount; _kills stops rising when it gets there.
  SB_FIELD(std::int32_t, _totalKill) = 0;
  SB_FIELD(std::int32_t, _kills) = 0;
  SB_FIELD(engine::Ref<engine::AudioSource>, GamePlaySound);
  SB_FIELD(engine::Ref<engine::Text>, LevelNumber);
  SB_FIELD(engine::Ref<engine::AudioSource>, deathSourceSound);
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, cutScenes);
  SB_FIELD(engine::Ref<engine::GameObject>, CutSceneSkipBtn);
  SB_FIELD(bool, isPlayerDie) = false;
  // Set by a skip and not cleared by this class afterwards, so it holds for the rest of the visit.
  SB_FIELD(bool, sceneOff) = false;
  // Index into cutScenes, used both to place a cut scene and to release its body, so it must not
  // change between the two.
  SB_FIELD(std::int32_t, ran) = 0;
  // Set once the player's death has been handled.
  SB_FIELD(bool, playerHealthBool) = false;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Scene controls and animation events.
  SB_METHOD(void, Counter)();
  SB_METHOD(void, StartLevel)();
  SB_METHOD(void, SkipAnimBtn)();
  SB_METHOD(void, SoundOn)();

  SB_METHOD(void, EnemyKill)();
  SB_METHOD(void, EnemiesOn)();
  SB_METHOD(void, EnemiesOnLater)();
  SB_METHOD(void, DeactiveMissionDialog)();
  SB_METHOD(void, StartTimer)();

  // The game's side of the gorilla's jump: hides the jump control for 1 s.
  SB_METHOD(void, OnJump)();
  SB_METHOD(void, EnableJumpBtn)();

  SB_METHOD(engine::Routine, LevelAnims)();
  SB_METHOD(engine::Routine, Typer)(std::string instruction);
  SB_METHOD(engine::Routine, Wait)();
  // Raises isPlayerDie for one second and then lowers it.
  SB_METHOD(engine::Routine, WaitForplayer)();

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
