#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/material.h"
#include "engine/ui/text.h"
#include "game/ads/handler.h"
#include "game/ads/recording_handler.h"
#include "game/combat/player_health.h"
#include "game/level/game_manager.h"
#include "game/level/health.h"
#include "game/level/level_stats.h"
#include "game/level/timer.h"
#include "game/level/ui_manager.h"
#include "kits/character/third_person_controller.h"

namespace level_test {

using silverback::testing::RecordingHandler;

// What one career level of the test scene holds.
struct LevelDesc {
  std::int32_t totalCount = 3;
  std::int32_t pointsToWin = 500;
  int targets = 3;
  std::vector<float> sceneTimes;  // one animation scene per entry
  float time = 120;
  std::string missionText = "Destroy the police stations";
};

struct TargetBuilding {
  engine::GameObject* object = nullptr;
  silverback::Health* health = nullptr;
  engine::GameObject* marker = nullptr;      // child 0, shown once the building is a target
  std::vector<engine::Animator*> animators;  // own object, child 1, child 2
};

struct Level {
  engine::GameObject* object = nullptr;
  silverback::LevelStats* stats = nullptr;
  engine::GameObject* anims = nullptr;  // child 0: parent of the animation scenes
  std::vector<engine::GameObject*> scenes;
  std::vector<TargetBuilding> targets;
  engine::GameObject* spawn = nullptr;
};

// A gameplay scene built by code: level controller with its count-down, HUD, ad facade, the
// gorilla with its health, a list of career levels with target buildings, and the cut scenes of
// modes 1 and 2. Build() makes everything under an inactive root; Start() shows the root and runs
// the first frame, so every behaviour sees its fields set when it is created.
class GameplayScene : public ::testing::Test {
 protected:
  GameplayScene();
  // No behaviour, routine or delayed call may have failed during the test.
  void TearDown() override;

  // Progress that the set-up reads; before Build().
  void SetProgress(std::int32_t mode, std::int32_t level, std::int32_t unlock = 0);
  void Build(const std::vector<LevelDesc>& descs = {LevelDesc{}, LevelDesc{}, LevelDesc{}},
             bool withAds = true);
  void Start();
  // Build() and Start() with the given progress.
  void Play(std::int32_t mode, std::int32_t level, std::int32_t unlock = 0,
            const std::vector<LevelDesc>& descs = {LevelDesc{}, LevelDesc{}, LevelDesc{}});

  // The gorilla's health reaches zero.
  void KillGorilla();
  void KillTargets(int count);

  std::int32_t Score();
  std::int32_t TotalKill();
  std::int32_t LevelUnlock();
  std::int32_t LevelCareer();
  std::int32_t MediKit();
  int CountLogged(const std::string& line);
  bool Logged(const std::string& line) { return CountLogged(line) > 0; }

  engine::GameObject& Object(const std::string& name, engine::GameObject* parent,
                             bool active = true);

  engine::Engine engine;
  std::shared_ptr<std::vector<std::string>> errors = std::make_shared<std::vector<std::string>>();
  engine::GameObject* root = nullptr;

  silverback::GameManager* manager = nullptr;
  silverback::Timer* timer = nullptr;
  silverback::UIManager* hud = nullptr;
  RecordingHandler* ads = nullptr;

  engine::GameObject* gorilla = nullptr;  // "GorillaPlayer"
  kits::character::ThirdPersonController* gorillaController = nullptr;
  silverback::PlayerHealth* playerHealth = nullptr;
  engine::SkinnedMeshRenderer* gorillaMesh = nullptr;

  engine::GameObject* careerLevels = nullptr;
  std::vector<Level> levels;
  std::vector<engine::GameObject*> cutScenes;
  std::vector<engine::Material*> skies;
  std::vector<engine::Material*> skins;

  engine::GameObject* activeObjective = nullptr;
  engine::GameObject* pauseButton = nullptr;
  engine::GameObject* skipAnimationBtn = nullptr;
  engine::GameObject* missionBox = nullptr;
  engine::GameObject* cutSceneSkipBtn = nullptr;
  engine::GameObject* jumpbtn = nullptr;
  engine::Text* missionText = nullptr;
  engine::Text* killingText = nullptr;
  engine::Text* levelNumber = nullptr;
  engine::Text* clock = nullptr;
  engine::AudioSource* music = nullptr;

  engine::GameObject* pausePanel = nullptr;
  engine::GameObject* loadingPanel = nullptr;
  engine::GameObject* menuLoadingPanel = nullptr;
  engine::GameObject* winPanel = nullptr;
  engine::GameObject* losePanel = nullptr;
  engine::GameObject* nextButton = nullptr;
  engine::GameObject* healthUpPanel = nullptr;
  engine::GameObject* medikitPanel = nullptr;
  engine::Animator* medikitAnimator = nullptr;
  engine::Text* rewardOnComplete = nullptr;
  engine::Text* totalCashOnComplete = nullptr;
  engine::Text* rewardOnFail = nullptr;
  engine::Text* totalCashOnFail = nullptr;
  engine::AudioSource* stopAudio = nullptr;  // the one source in stopAudios
  engine::AudioSource* normalSound = nullptr;
  engine::AudioSource* nextSound = nullptr;
  engine::AudioSource* restartSound = nullptr;

 private:
  engine::Text& TextWidget(const std::string& name, engine::GameObject* parent);
  engine::AudioSource& Sound(const std::string& name, engine::GameObject* parent);
  Level MakeLevel(int index, const LevelDesc& desc);
};

}  // namespace level_test
