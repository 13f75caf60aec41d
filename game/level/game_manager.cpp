/*
 * Drives a gameplay visit from the stored preferences: they choose the sky, the skin, the mode and
 * the career level. Start resets the count and then sets up the mode, and a career level goes on
 * to its introduction, mission text and music. The introduction runs as a routine that the skip
 * button can overtake, and the two coordinate through sceneOff. Play ends when EnemyKill reaches
 * the level's total or Update sees the player's health run out, and both hand the result to the
 * HUD's routine.
 */
#include "game/level/game_manager.h"

#include <cstddef>
#include <string>

#include "engine/core/engine.h"
#include "engine/graphics/render_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/settings_store.h"
#include "engine/tween/tweens.h"
#include "game/ads/handler.h"
#include "game/combat/player_health.h"
#include "game/level/ui_manager.h"
#include "game/progress/game_mode.h"
#include "game/progress/preferences.h"
#include "kits/character/third_person_controller.h"

namespace silverback {

SB_DEFINE_COMPONENT(GameManager);

namespace {

// Child `index` of the level list when it is a career level, else null.
engine::GameObject* LevelObject(const engine::Ref<engine::GameObject>& levels, std::int32_t index) {
  // A child counts as a level only if it carries LevelStats. SetUpCareerLevel relies on that when
  // it uses the component without testing it.
  if (!levels || index < 0) return nullptr;
  engine::Transform* child = levels->transform().GetChild(index);
  if (!child || !child->gameObject().GetComponent<LevelStats>()) return nullptr;
  return &child->gameObject();
}

engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& object, int index) {
  if (!object) return nullptr;
  engine::Transform* child = object->transform().GetChild(index);
  return child ? &child->gameObject() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void GameManager::OnEnable() {
  // The weather number is an index into SkyBoxes. A number outside the list matches no entry and
  // leaves the current sky in place.
  const std::int32_t weather = Preferences::Instance(Prefs()).Weather();
  for (std::size_t i = 0; i < SkyBoxes.size(); ++i)
    if (static_cast<std::int32_t>(i) == weather)
      Service<engine::SceneRenderSettings>().skybox = SkyBoxes[i];
}

void GameManager::Start() {
  if (auto* handler = FindAdFacade(engine())) handler->HideMediumBannerEvent();
  if (CutScene) DesCutScene = &Instantiate(*CutScene);

  std::int32_t gorilla = Preferences::Instance(Prefs()).GorillaID();
  if (gorilla < 0 || static_cast<std::size_t>(gorilla) >= GorillaMaterial.size()) {
    Log("No skin for gorilla " + std::to_string(gorilla) + ", using the first skin");
    gorilla = 0;
  }
  // Skin 0 is still missing when the list is empty, so the range is tested again and the mesh then
  // keeps its own material.
  if (GorillaMesh && static_cast<std::size_t>(gorilla) < GorillaMaterial.size())
    GorillaMesh->SetMaterial(GorillaMaterial[static_cast<std::size_t>(gorilla)]);

  // Must come before SetUpLevel, which writes the count to the screen as "0 / total".
  _kills = 0;
  instance() = this;
  timerRef = GetComponent<Timer>();
  ConnectJump();
  SetUpLevel();
}

// The gorilla's controller reaches the jump control through the published controller.
void GameManager::ConnectJump() {
  if (!Player) return;
  auto* controller = Player->GetComponentInChildren<kits::character::ThirdPersonController>(true);
  if (!controller) return;
  // Captures the engine rather than this object and looks the instance up at each jump, so the
  // callback holds no pointer to a particular manager.
  controller->onJumpForwardPush = [game = &engine()] {
    if (GameManager* manager = GameManager::instance(*game).get()) manager->OnJump();
  };
}

void GameManager::SetUpLevel() {
  const std::int32_t mode = Preferences::Instance(Prefs()).Mode();
  // Direct play matches none of these tests and needs no set-up here.
  if (mode == GameMode::Career) SetUpCareerLevel();
  if (mode == GameMode::RobotWar) Log("ranscene" + std::to_string(ran));
  if (mode == GameMode::RobotWar || mode == GameMode::CutSceneMission) PlaceCutScene();
}

void GameManager::SetUpCareerLevel() {
  levelNo = Preferences::Instance(Prefs()).LevelCareerMode();
  engine::GameObject* level = LevelObject(CareerModeLevels, levelNo);
  if (!level) {
    // A stored number without a level plays level 0 instead. With levels 0 to 9, a stored 10 ends
    // with levelNo 0, while the preference itself is not rewritten.
    level = LevelObject(CareerModeLevels, 0);
    if (!level) {
      Log("No career levels in the scene: nothing to play");
      return;
    }
    Log("No career level " + std::to_string(levelNo) + ", playing level 0");
    levelNo = 0;
  }
  activeLevel = level;
  activeLevel->SetActive(true);
  levelStats = activeLevel->GetComponent<LevelStats>();

  Player->SetActive(true);
  // Without a usable first spawn point the player stays where the scene placed it.
  if (!levelStats->spawnPoints.empty() && levelStats->spawnPoints.front()) {
    spawnPoints = &levelStats->spawnPoints.front()->transform();
    Player->transform().SetPosition(spawnPoints->position());
    Player->transform().SetRotation(spawnPoints->rotation());
  }

  _totalKill = levelStats->totalCount;
  ShowKills();
  // Levels count from 0 in the data and from 1 on screen, so level 0 reads "LEVEL NO : 1".
  LevelNumber->SetText("LEVEL NO : " + std::to_string(levelNo + 1));
  // Comes last because the routine reads activeLevel and levelStats, which are set above.
  StartCoroutine(LevelAnims());
}

// Hangs the chosen cut scene 100 units above the player and turned the same way. The rigidbody on
// its child 1 is made kinematic so that gravity cannot move it until EnemiesOn clears the flag. An
// index outside the list places nothing.
void GameManager::PlaceCutScene() {
  if (ran < 0 || static_cast<std::size_t>(ran) >= cutScenes.size()) return;
  const auto& cutScene = cutScenes[static_cast<std::size_t>(ran)];
  cutScene->transform().SetPosition(Player->transform().position() + engine::Vector3(0, 100, 0));
  cutScene->transform().SetRotation(Player->transform().rotation());
  cutScene->SetActive(true);
  if (auto* body = ChildOf(cutScene, 1)) {
    if (auto* rigidbody = body->GetComponent<engine::Rigidbody>()) rigidbody->SetIsKinematic(true);
  }
}

// ---------------------------------------------------------------------------------------------
// Introduction and mission

engine::Routine GameManager::LevelAnims() {
  // Child 0 of the level is the parent of the introduction scenes. A level without scenes goes
  // straight to its mission text.
  if (!levelStats->animScene.empty()) {
    SetActive(ChildOf(activeLevel, 0), true);
    // A skip does not end the loop: the remaining scenes still come and are waited for, under
    // the parent the skip has hidden.
    for (std::size_t i = 0; i < levelStats->animScene.size(); ++i) {
      SetActive(levelStats->animScene[i], true);
      // scenesTime runs parallel to animScene and needs an entry for every scene, since at()
      // rejects a missing index. Times of 3 and 4 bring the mission text after about 7 s.
      co_await engine::WaitForSeconds{levelStats->scenesTime.at(i)};
      if (!sceneOff) SetActive(levelStats->animScene[i], false);
    }
    if (!sceneOff) SetActive(ChildOf(activeLevel, 0), false);
  }
  // After a skip, SkipAnimBtn has already dealt with the text, the music and the pause button, so
  // going on would start them a second time.
  if (sceneOff) co_return;
  StartCoroutine(Typer(levelStats->missionText));
  StartMusic();
  pauseButton->SetActive(true);
}

engine::Routine GameManager::Typer(std::string instruction) {
  missionInstructionBox->SetActive(true);
  engine::Tween typing = engine::TypeText(*CareerM_Text_Instruction, instruction, 7);
  co_await typing.WaitForCompletion();
  // Leaves the finished text readable for one more second before the box closes.
  co_await engine::WaitForSeconds{1};
  missionInstructionBox->SetActive(false);
}

void GameManager::SkipAnimBtn() {
  PlayNormalSound();
  StartMusic();
  // LevelAnims may be waiting inside a scene at this moment. It reads this flag when it resumes
  // and leaves the rest to this handler.
  sceneOff = true;
  skipAnimationBtn->SetActive(false);
  // Without a level record there are no scenes to hide and no mission text to type, so the skip
  // ends here.
  if (!levelStats) return;
  for (const auto& scene : levelStats->animScene)
    SetActive(scene, false);
  SetActive(ChildOf(activeLevel, 0), false);
  const std::int32_t mode = Preferences::Instance(Prefs()).Mode();
  if (mode == GameMode::Career || mode == GameMode::CutSceneMission)
    StartCoroutine(Typer(levelStats->missionText));
  pauseButton->SetActive(true);
}

void GameManager::StartMusic() {
  if (!GamePlaySound) return;
  // The object is activated before its volume is set. Calling this again, as a skip followed by
  // EnemiesOn does in career mode, just applies the stored volume once more.
  GamePlaySound->gameObject().SetActive(true);
  GamePlaySound->SetVolume(Prefs().GetFloat("gameVolume"));
}

// ---------------------------------------------------------------------------------------------
// Start of play

void GameManager::Counter() {
  DeactiveMissionDialog();
  EnemiesOn();
  EnemiesOnLater();
}

void GameManager::DeactiveMissionDialog() {
  PlayNextSound();
  StartCoroutine(Wait());
}

engine::Routine GameManager::Wait() {
  // The box outlasts the button's sound by this delay, and the caller carries on without waiting
  // for it.
  co_await engine::WaitForSeconds{1.2};
  missionInstructionBox->SetActive(false);
}

void GameManager::EnemiesOn() {
  const std::int32_t mode = Preferences::Instance(Prefs()).Mode();
  if (mode == GameMode::Career) {
    StartMusic();
    // A career level shows its objective at once, while the other modes first let their cut scene
    // play.
    activeObjective->SetActive(true);
  } else if (mode >= GameMode::RobotWar && mode <= GameMode::DirectPlay) {
    // The cut scene's body falls from where the set-up held it.
    if (ran >= 0 && static_cast<std::size_t>(ran) < cutScenes.size()) {
      if (auto* body = ChildOf(cutScenes[static_cast<std::size_t>(ran)], 1)) {
        if (auto* rigidbody = body->GetComponent<engine::Rigidbody>())
          rigidbody->SetIsKinematic(false);
      }
    }
    CutSceneSkipBtn->SetActive(true);
    Invoke("EnemiesOnLater", 3);
  }
}

void GameManager::EnemiesOnLater() {
  PlayNormalSound();
  // This sets gravity for the physics world as a whole, in whichever mode the call arrives.
  Service<engine::PhysicsWorld>().SetGravity(engine::Vector3(0, -9.8f, 0));
  CutSceneSkipBtn->SetActive(false);
  for (const auto& cutScene : cutScenes)
    SetActive(cutScene, false);
  const std::int32_t mode = Preferences::Instance(Prefs()).Mode();
  if (mode == GameMode::Career) {
    Log("Mode In Case_0 " + std::to_string(mode));
    activeObjective->SetActive(true);
  }
}

// ---------------------------------------------------------------------------------------------
// Kills and the end of the visit

void GameManager::EnemyKill() {
  const std::int32_t mode = Preferences::Instance(Prefs()).Mode();
  if (mode == GameMode::RobotWar) {
    Log("RobotWarMode");
    return;
  }
  if (mode != GameMode::Career) return;
  // Kills past the total are ignored, so the win starts only once. With a total of 3, the third
  // kill shows "3 / 3" and ends the level, and a fourth returns here. With a total of 0 no kill is
  // counted.
  if (_kills >= _totalKill) return;
  ++_kills;
  ShowKills();
  if (_kills == _totalKill) StartGameOverUI(true);
}

void GameManager::Update() {
  // Once a death has been reported this stays set, so the losing end is not started again on every
  // following frame.
  if (playerHealthBool) return;
  const engine::Ref<PlayerHealth>& player = PlayerHealth::instance(engine());
  // A player that is not yet published, or has no cc, counts as alive.
  if (!player || !player->cc || player->cc->currentHealth() > 0) return;
  StartGameOverUI(false);
  playerHealthBool = true;
  Log("GameOver");
}

// Receives true from EnemyKill and false from Update. Without a HUD instance no end-of-level
// routine starts.
void GameManager::StartGameOverUI(bool result) {
  // Runs as a routine of the controller, as the HUD expects.
  if (UIManager::instance(engine()))
    StartCoroutine(UIManager::instance(engine())->GameOverUI(result, 3));
}

void GameManager::ShowKills() {
  killingText->SetText(std::to_string(_kills) + " / " + std::to_string(_totalKill));
}

// ---------------------------------------------------------------------------------------------
// Count-down, sounds and the jump control

void GameManager::StartLevel() {
  const std::int32_t mode = Preferences::Instance(Prefs()).Mode();
  if (mode == GameMode::Career) {
    // Career mode only stores the level's time here, and the count-down begins when StartTimer is
    // called. The other modes start it at once with the targetTime they already have.
    if (levelStats) targetTime = levelStats->time;
  } else if (mode >= GameMode::RobotWar && mode <= GameMode::DirectPlay) {
    StartTimer();
  }
}

void GameManager::StartTimer() {
  // Start looks the timer up on this same object, so this must not be called before Start has run.
  timerRef->StartTimer(targetTime);
}

void GameManager::SoundOn() {
  // A sound already playing is left to finish instead of starting over.
  if (!deathSourceSound->isPlaying()) deathSourceSound->Play();
}

engine::Routine GameManager::WaitForplayer() {
  isPlayerDie = true;
  Log("GiveHealthToPlayer");
  co_await engine::WaitForSeconds{1};
  isPlayerDie = false;
}

void GameManager::OnJump() {
  Log("JumpiscallingHere");
  SetActive(jumpbtn, false);
  Invoke("EnableJumpBtn", 1);
}

void GameManager::EnableJumpBtn() {
  SetActive(jumpbtn, true);
}

void GameManager::PlayNextSound() {
  // The sounds belong to the HUD, so without a HUD instance the call is silent.
  if (UIManager::instance(engine())) UIManager::instance(engine())->NextSound->Play();
}

void GameManager::PlayNormalSound() {
  if (UIManager::instance(engine())) UIManager::instance(engine())->NormalSound->Play();
}

}  // namespace silverback
