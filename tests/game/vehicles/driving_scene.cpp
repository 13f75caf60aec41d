/*
 * Builds the driving mode's menu and road in code and wires their objects together as the tests
 * need them. The constructor registers one builder for each scene, and a load runs that builder,
 * which points the fixture's members at the new objects. Options and the stored car choice are
 * read during the build, so a test must set them before it calls LoadRoad(). Errors logged along
 * the way gather in a list that TearDown() expects to be empty.
 */
#include "driving_scene.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/progress/player_pref_handler.h"
#include "kits/touch/touch_controls.h"

namespace driving_test {

namespace {

// The method is looked up by its name as text, so a renamed handler is not caught by the compiler.
// The target must already exist, which is why the loop and the menu are added before their
// buttons.
engine::PersistentCall Call(engine::Component& target, const char* method) {
  engine::PersistentCall call;
  call.target = engine::Ref<engine::Object>(target);
  call.method = method;
  return call;
}

engine::GameObject& Child(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                          bool active = true) {
  return scene.CreateObject(name, parent ? &parent->transform() : nullptr, active);
}

engine::GameObject& ButtonObject(engine::Scene& scene, const std::string& name,
                                 engine::GameObject* parent, bool active,
                                 std::vector<engine::PersistentCall> clicks) {
  engine::GameObject& o = Child(scene, name, parent, active);
  o.AddComponent<engine::Button>().onClick.calls = std::move(clicks);
  return o;
}

// A widget laid out at a corner of the screen, hit by touches.
engine::GameObject& SteeringButton(engine::Scene& scene, const std::string& name,
                                   engine::GameObject* parent, silverback::myAction action,
                                   engine::Vector2 anchor, engine::Vector2 offset) {
  // Starts hidden, since the loop shows the steering once the game has started.
  engine::GameObject& o = Child(scene, name, parent, false);
  auto& layout = o.AddComponent<engine::RectTransform>();
  // Equal anchors pin the widget to one point of the canvas. For the right button, 200 in from the
  // right edge is x = 1720 on a screen 1920 wide, which is where kRightButton touches.
  layout.anchorMin = layout.anchorMax = anchor;
  layout.anchoredPosition = offset;
  layout.sizeDelta = {300, 300};
  o.AddComponent<engine::Image>();
  o.AddComponent<silverback::ControlButtonScript>().action = action;
  return o;
}

}  // namespace

DrivingScene::DrivingScene() {
  engine::InstallServices(engine);
  engine.Service<kits::touch::TouchControls>();
  // The sink holds its own share of the list. The errors member is destroyed before the engine, so
  // a line logged while the engine shuts down still has a list to go to.
  engine.log().AddSink([errors = errors](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors->emplace_back(line);
  });
  // The order gives the build indexes: the menu gets 0 and the road 1, as LoadMenu() and
  // LoadRoad() expect.
  engine.scenes().AddToBuild("Menu", [this](engine::Scene& s) { BuildMenu(s); });
  engine.scenes().AddToBuild("Road", [this](engine::Scene& s) { BuildRoad(s); });
}

void DrivingScene::TearDown() {
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors->empty()) << errors->front();
}

void DrivingScene::LoadRoad() {
  // Set on every load, because a test may change the options between two of them.
  engine.Service<engine::PhysicsWorld>().SetGravity(options.ground ? engine::Vector3{0, -9.81f, 0}
                                                                   : engine::Vector3::zero());
  engine.scenes().LoadScene(1);
  engine.Frame(0.02);
  engine.Frame(0.02);
}

void DrivingScene::LoadMenu() {
  engine.scenes().LoadScene(0);
  engine.StepFrames(2);  // the menu arrives at the end of the first frame, starts in the second
}

void DrivingScene::DriveAway() {
  // Sets the flag alone. The timer and the steering buttons, which the countdown's end brings up,
  // stay as they are.
  loop->gameStarted = true;
}

void DrivingScene::Steps(int count) {
  for (int i = 0; i < count; ++i)
    engine.Frame(0.02);
}

void DrivingScene::Launch(engine::Vector3 velocity) {
  body->SetVelocity(velocity);
  // Clears the spin left by earlier turning. Position and rotation stay, so a test that needs the
  // car to face +z again must reset the rotation itself.
  body->SetAngularVelocity(engine::Vector3::zero());
}

float DrivingScene::Yaw() const {
  return body->angularVelocity().y;
}

engine::GameObject& DrivingScene::BuildCar(engine::Scene& scene, const std::string& name) {
  // Built inactive, so that the controller's references are all filled in before the loop shows
  // the car and it starts.
  engine::GameObject& o = Child(scene, name, nullptr, false);
  o.SetTag("Player");
  // Half the height of the box below, so the car's underside sits at 0, level with the top of the
  // ground.
  o.transform().SetPosition({0, 0.5f, 0});
  o.AddComponent<engine::BoxCollider>().SetSize({2, 1, 4});
  auto& rb = o.AddComponent<engine::Rigidbody>();
  rb.SetMass(1000);
  // Without drag the spin does not fade by itself, so the yaw a test reads is not damped by the
  // body.
  rb.SetAngularDrag(0);
  engine::GameObject& centre = Child(scene, "CenterOfMass", &o);
  centre.transform().SetLocalPosition({0, -0.3f, 0});
  engine::GameObject& look = Child(scene, "Body", &o);
  look.AddComponent<engine::MeshRenderer>();
  engine::GameObject& rearLeft = Child(scene, "RearLeft", &o);
  rearLeft.transform().SetLocalPosition({-0.8f, -0.45f, -1.8f});
  engine::GameObject& rearRight = Child(scene, "RearRight", &o);
  rearRight.transform().SetLocalPosition({0.8f, -0.45f, -1.8f});

  auto& c = o.AddComponent<silverback::SimpleCarController>();
  c.centerOfMass = centre.transform();
  c.carBody = look.transform();
  // Both templates must exist by now, so BuildRoad() creates them before the cars.
  c.explodePrefab = explosion;
  c.skidTrailPrefab = skidTrail->transform();
  c.rearLeftSkidGenerator = rearLeft.transform();
  c.rearRightSkidGenerator = rearRight.transform();
  return o;
}

void DrivingScene::BuildRoad(engine::Scene& scene) {
  // The templates live in a scene of their own, so the originals are not part of the road.
  engine::Scene& templates = engine.scenes().templates();
  explosion = &templates.CreateObject("Explosion");
  skidTrail = &templates.CreateObject("SkidTrail");

  if (options.ground) {
    engine::GameObject& ground = Child(scene, "Ground", nullptr);
    ground.transform().SetPosition({0, -0.5f, 0});
    // The floor reaches 2000 ahead of the start. The longest drive in the tests, about 13 seconds
    // at some 50 a second, stays well within that.
    ground.AddComponent<engine::BoxCollider>().SetSize({400, 1, 4000});
  }

  engine::GameObject& master = Child(scene, "GameMasterLoop", nullptr);
  master.SetTag("gamemasterloop");
  loop = &master.AddComponent<silverback::GameMasterLoop>();

  engine::GameObject& canvas = Child(scene, "Canvas", nullptr);
  timerText = &Child(scene, "Timer", &canvas, false).AddComponent<engine::Text>();
  countText = &Child(scene, "Count", &canvas, false).AddComponent<engine::Text>();
  // Active from the beginning, unlike the steering, so that the countdown can be paused too.
  pauseButton = &ButtonObject(scene, "PauseButton", &canvas, true, {Call(*loop, "pause")});
  leftButton =
      &SteeringButton(scene, "TurnLeft", &canvas, silverback::myAction::left, {0, 0}, {200, 200});
  rightButton = &SteeringButton(scene, "TurnRight", &canvas, silverback::myAction::right, {1, 0},
                                {-200, 200});
  pauseMenu = &Child(scene, "PauseMenu", &canvas, false);
  auto& panel = pauseMenu->AddComponent<engine::RectTransform>();
  panel.anchorMin = {0, 0};
  panel.anchorMax = {1, 1};
  panel.sizeDelta = {0, 0};
  pauseMenu->AddComponent<engine::Image>();
  resumeButton = &ButtonObject(scene, "Resume", pauseMenu, true, {Call(*loop, "resume")});
  ButtonObject(scene, "Restart", pauseMenu, true, {Call(*loop, "restart")});
  ButtonObject(scene, "Menu", pauseMenu, true, {Call(*loop, "mainMenu")});

  if (options.countdown) {
    countdown = &Child(scene, "Countdown", nullptr).AddComponent<silverback::CountdownScript>();
    countdown->countDownText = countText;
  } else {
    // Clears the pointer from an earlier road, so it cannot point into a scene that is gone.
    countdown = nullptr;
  }

  car1 = &BuildCar(scene, "Car1");
  car2 = &BuildCar(scene, "Car2");
  loop->car1 = car1;
  loop->car2 = car2;
  loop->guiTimeText = timerText;
  loop->pauseButton = pauseButton;
  loop->turnLeftButton = leftButton;
  loop->turnRightButton = rightButton;
  loop->pauseMenu = pauseMenu;
  loop->resumeButton = resumeButton;

  // Any value other than 2 leads to car 1, even one for which the loop shows no car. The pointers
  // below are then still set, but to an inactive car.
  const bool second = silverback::PlayerPrefHandler::getSelectedCar(engine.prefs()) == 2;
  car = second ? car2 : car1;
  controller = car->GetComponent<silverback::SimpleCarController>();
  body = car->GetComponent<engine::Rigidbody>();
  // Of the menu's pointers just this one is cleared. The button pointers keep their old values and
  // must not be used until a menu is built again.
  menu = nullptr;
}

void DrivingScene::BuildMenu(engine::Scene& scene) {
  engine::GameObject& canvas = Child(scene, "Canvas", nullptr);
  menu = &canvas.AddComponent<silverback::MainMenuScript>();
  // Play alone is visible at first; the car and back buttons wait for the menu script to show
  // them.
  playButton = &ButtonObject(scene, "Play", &canvas, true, {Call(*menu, "playButtonPressed")});
  car1Button = &ButtonObject(scene, "Car1", &canvas, false, {Call(*menu, "car1ButtonPressed")});
  car2Button = &ButtonObject(scene, "Car2", &canvas, false, {Call(*menu, "car2ButtonPressed")});
  backButton = &ButtonObject(scene, "Back", &canvas, false, {Call(*menu, "backButtonPressed")});
  menu->playButton = playButton;
  menu->car1Button = car1Button;
  menu->car2Button = car2Button;
  menu->mainMenuButton = backButton;
  loop = nullptr;
}

}  // namespace driving_test
