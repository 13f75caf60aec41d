#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "game/vehicles/driving/control_button_script.h"
#include "game/vehicles/driving/countdown_script.h"
#include "game/vehicles/driving/game_master_loop.h"
#include "game/vehicles/driving/main_menu_script.h"
#include "game/vehicles/driving/simple_car_controller.h"

namespace driving_test {

// What the driving scene of a test holds.
struct RoadOptions {
  bool ground = true;     // a static floor under the cars (else they float in free space)
  bool countdown = true;  // a countdown that starts the game (else the test starts it)
};

// The driving mode built by code, as a build list of two scenes: "Menu" (index 0, the car
// choice) and "Road" (index 1: the game-master loop with its HUD, the countdown and two cars,
// inactive until the loop shows the chosen one). Pointers are those of the last scene built.
class DrivingScene : public ::testing::Test {
 protected:
  DrivingScene();
  // No behaviour may have failed during the test.
  void TearDown() override;

  // Loads a scene and runs two frames, so that the chosen car has started too.
  void LoadRoad();
  void LoadMenu();
  // Starts the game at once (for tests of the car that need no countdown).
  void DriveAway();
  // Fixed steps of game time, one frame each.
  void Steps(int count);
  // The car, facing +z, moving at this velocity.
  void Launch(engine::Vector3 velocity);
  float Yaw() const;  // the car's angular speed about the up axis, radians per second

  // Touches on the steering buttons' screen positions.
  static constexpr engine::Vector2 kLeftButton{200, 200};
  static constexpr engine::Vector2 kRightButton{1720, 200};
  static constexpr engine::Vector2 kOffTheButtons{960, 540};

  engine::Engine engine;
  std::shared_ptr<std::vector<std::string>> errors = std::make_shared<std::vector<std::string>>();
  RoadOptions options;

  // Road scene.
  silverback::GameMasterLoop* loop = nullptr;
  silverback::CountdownScript* countdown = nullptr;
  engine::Text* timerText = nullptr;
  engine::Text* countText = nullptr;
  engine::GameObject* pauseButton = nullptr;
  engine::GameObject* leftButton = nullptr;
  engine::GameObject* rightButton = nullptr;
  engine::GameObject* pauseMenu = nullptr;
  engine::GameObject* resumeButton = nullptr;
  engine::GameObject* car1 = nullptr;
  engine::GameObject* car2 = nullptr;
  engine::GameObject* explosion = nullptr;  // the template
  engine::GameObject* skidTrail = nullptr;  // the template

  // The car shown: car1 unless the test chose car 2.
  engine::GameObject* car = nullptr;
  silverback::SimpleCarController* controller = nullptr;
  engine::Rigidbody* body = nullptr;

  // Menu scene.
  silverback::MainMenuScript* menu = nullptr;
  engine::GameObject* playButton = nullptr;
  engine::GameObject* car1Button = nullptr;
  engine::GameObject* car2Button = nullptr;
  engine::GameObject* backButton = nullptr;

 private:
  void BuildRoad(engine::Scene& scene);
  void BuildMenu(engine::Scene& scene);
  engine::GameObject& BuildCar(engine::Scene& scene, const std::string& name);
};

}  // namespace driving_test
