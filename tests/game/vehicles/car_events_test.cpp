// What happens to the car besides its forces: the crash, the skid trails and the demo car.
#include <gtest/gtest.h>

#include <string>

#include "driving_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace driving_test {
namespace {

using engine::Vector3;

// Checks how the car takes a crash, lays its skid trails and behaves as a demo, on scenes built by
// code. The fixture loads a road with neither floor nor countdown and starts the run at once, so a
// launched car floats freely towards the boxes placed by Obstacle. A crash comes about in one of
// two ways: by stepping the physics until the car meets a box, or by delivering the contact to the
// physics world directly. Count then tells by name how many explosions or trails exist. The demo
// test takes the plain DrivingScene, since it builds a car and floor of its own on the menu scene.
class CarEvents : public DrivingScene {
 protected:
  void SetUp() override {
    options.ground = false;
    options.countdown = false;
    LoadRoad();
    DriveAway();
  }

  // The box is 2 wide, 1 high and 4 long: placed at z = 12 it reaches from z = 10 to z = 14,
  // across the line of a car launched along +z.
  engine::BoxCollider& Obstacle(const std::string& tag, Vector3 position) {
    engine::GameObject& o = engine.scenes().GetActiveScene().CreateObject("Obstacle");
    o.SetTag(tag);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({2, 1, 4});
    return box;
  }

  int Count(const std::string& name) {
    int n = 0;
    // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
    engine.scenes().GetActiveScene().ForEach([&](engine::GameObject& o) { n += o.name() == name; });
    return n;
  }
};

TEST_F(CarEvents, HittingAParkedOrPoliceCarExplodesOnceAndShowsThePanelWithoutResume) {
  for (const char* tag : {"parked_car", "police_car"}) {
    SCOPED_TRACE(tag);
    // The crash of the first tag has wrecked its car, so the second tag needs a new scene. Loading
    // also renews the fixture's pointers, which is why the obstacle is made afterwards.
    LoadRoad();
    DriveAway();
    engine::BoxCollider& obstacle = Obstacle(tag, {0, 0.5f, 12});
    Launch({0, 0, 20});
    Steps(40);
    ASSERT_TRUE(controller->exploded);
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_TRUE(loop->gameOver);
    EXPECT_TRUE(pauseMenu->activeSelf());
    EXPECT_FALSE(resumeButton->activeSelf());
    EXPECT_FALSE(pauseButton->activeSelf());
    EXPECT_FALSE(leftButton->activeSelf());
    EXPECT_FALSE(rightButton->activeSelf());

    // Another touch, and the same contact made again, change nothing.
    engine.Service<engine::PhysicsWorld>().DeliverCollisionEnter(*car, obstacle, {});
    Launch({0, 0, 20});
    Steps(40);
    EXPECT_EQ(Count("Explosion"), 1);
  }
}

TEST_F(CarEvents, TheExplosionIsPlacedWhereTheCarIsWithNoRotation) {
  // The turn of 30 degrees makes the last check count: an explosion that took over the car's
  // rotation would be 30 degrees off the identity.
  car->transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
  // Far from the car, so the contact delivered below is the one that sets off the explosion.
  engine::BoxCollider& obstacle = Obstacle("police_car", {40, 0.5f, 40});
  engine.Service<engine::PhysicsWorld>().DeliverCollisionEnter(*car, obstacle, {});
  engine.Frame(0.02);
  engine::GameObject* boom = engine.Find("Explosion");
  ASSERT_NE(boom, nullptr);
  EXPECT_TRUE(engine::Approximately(boom->transform().position(), car->transform().position()));
  EXPECT_NEAR(
      engine::Quaternion::Angle(boom->transform().rotation(), engine::Quaternion::identity()), 0,
      1e-3);
}

TEST_F(CarEvents, OtherObjectsAreNoCrash) {
  // Same place, speed and number of steps as in the crash test, so it is the tag that decides
  // whether a contact wrecks the car.
  Obstacle("Untagged", {0, 0.5f, 12});
  Obstacle("Enemy", {3, 0.5f, 12});
  Launch({0, 0, 20});
  Steps(40);
  EXPECT_FALSE(controller->exploded);
  EXPECT_FALSE(loop->gameOver);
  EXPECT_FALSE(pauseMenu->activeSelf());
}

TEST_F(CarEvents, AfterTheCrashTheCarCoastsWithoutThrottleOrSteering) {
  engine::BoxCollider& obstacle = Obstacle("parked_car", {40, 0.5f, 40});
  engine.Service<engine::PhysicsWorld>().DeliverCollisionEnter(*car, obstacle, {});
  // Launched after the crash, so the speed checked below is the one given here: with no floor and
  // no throttle, 30 has to stay 30.
  Launch({0, 0, 30});
  controller->turnRight();
  Steps(3);
  EXPECT_FLOAT_EQ(controller->throttle, 0);
  EXPECT_FLOAT_EQ(controller->horizontal, 0);
  EXPECT_NEAR(body->velocity().z, 30, 1e-4);
  EXPECT_NEAR(Yaw(), 0, 1e-5);
  // Still simulated: it moves on.
  EXPECT_GT(car->transform().position().z, 1);
}

TEST_F(CarEvents, SteeringLaysTwoTrailsThatAreLeftBehindAndCleared) {
  // The holders are looked up before any steering, so they must exist once the car has started.
  engine::GameObject* left = engine.Find("Skid Trails Left");
  engine::GameObject* right = engine.Find("Skid Trails Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);

  controller->turnRight();
  Steps(1);
  ASSERT_TRUE(controller->leavingSkidTrail);
  ASSERT_TRUE(controller->skidTrailLeft && controller->skidTrailRight);
  // While being laid, the trails are children of the car and move with it, 0.8 to either side and
  // 1.8 behind its centre.
  EXPECT_EQ(controller->skidTrailLeft->parent(), &car->transform());
  EXPECT_TRUE(
      engine::Approximately(controller->skidTrailLeft->localPosition(), {-0.8f, -0.45f, -1.8f}));
  EXPECT_TRUE(
      engine::Approximately(controller->skidTrailRight->localPosition(), {0.8f, -0.45f, -1.8f}));
  // Steering on lays no more.
  controller->turnLeft();
  Steps(5);
  EXPECT_EQ(Count("SkidTrail"), 2);

  controller->stopTuning();
  Steps(1);
  EXPECT_FALSE(controller->leavingSkidTrail);
  // Letting go moves the trails from the car to the holders, one each, so they stay on the road.
  EXPECT_EQ(left->transform().childCount(), 1);
  EXPECT_EQ(right->transform().childCount(), 1);
  // The trails last ten seconds from their release: both are there after 9.8 and gone after 10.1.
  engine.AdvanceSeconds(9.8);
  EXPECT_EQ(Count("SkidTrail"), 2);
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(Count("SkidTrail"), 0);

  // The holders are shared: a second car (the same after a reload) uses them too.
  EXPECT_EQ(silverback::SimpleCarController::skidTrailsDetachedParentLeft(engine).get(), left);
}

TEST_F(CarEvents, WithoutATrailTemplateNoTrailsAreMade) {
  controller->skidTrailPrefab = nullptr;
  controller->turnRight();
  Steps(3);
  EXPECT_FALSE(controller->leavingSkidTrail);
  // A trail would have been a further child of the car and raised this count.
  EXPECT_EQ(car->transform().childCount(), 4);
}

TEST_F(CarEvents, AReloadMakesNewTrailHolders) {
  // The second load of this test, as SetUp did the first: the new scene must get holders of its
  // own.
  LoadRoad();
  EXPECT_NE(engine.Find("Skid Trails Left"), nullptr);
  EXPECT_NE(engine.Find("Skid Trails Right"), nullptr);
}

// A demo car needs no game-master loop: it drives off and turns left by itself, and a crash
// without a loop only wrecks the car.
TEST_F(DrivingScene, ADemoCarDrivesInCirclesWithoutALoop) {
  options.ground = true;
  LoadMenu();
  engine::Scene& scene = engine.scenes().GetActiveScene();
  // Created inactive, so that the body, the collider and justDemo are set before the controller
  // starts at SetActive below.
  engine::GameObject& demo = scene.CreateObject("Demo", nullptr, false);
  demo.transform().SetPosition({0, 0.5f, 0});
  demo.AddComponent<engine::BoxCollider>().SetSize({2, 1, 4});
  auto& demoBody = demo.AddComponent<engine::Rigidbody>();
  demoBody.SetMass(1000);
  demoBody.SetAngularDrag(10);
  auto& demoCar = demo.AddComponent<silverback::SimpleCarController>();
  demoCar.justDemo = true;
  engine::GameObject& ground = scene.CreateObject("Ground");
  // A box 1 high centred at -0.5 has its top at y = 0, just where the underside of the car's box
  // is.
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({1000, 1, 1000});
  demo.SetActive(true);

  engine.AdvanceSeconds(12);
  EXPECT_FLOAT_EQ(demoCar.horizontal, -1);
  EXPECT_GT(demoCar.mySpeed, 15);  // it circles at about the turning speed
  // The heading has to differ from the starting one by more than a degree to either side, which
  // shows that the car really turned.
  const float yaw = demo.transform().eulerAngles().y;
  EXPECT_GT(yaw, 1);
  EXPECT_LT(yaw, 359);

  engine::GameObject& parked = scene.CreateObject("Parked");
  parked.SetTag("parked_car");
  engine.Service<engine::PhysicsWorld>().DeliverCollisionEnter(
      demo, parked.AddComponent<engine::BoxCollider>(), {});
  EXPECT_TRUE(demoCar.exploded);
  engine.AdvanceSeconds(1);
  EXPECT_FLOAT_EQ(demoCar.horizontal, 0);
}

}  // namespace
}  // namespace driving_test
