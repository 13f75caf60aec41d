// The car's rules on its Bullet rigid body: engine push, grip, turning, input and body roll.
#include <gtest/gtest.h>

#include <cmath>

#include "driving_scene.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_state.h"

namespace driving_test {
namespace {

using engine::Vector3;
using silverback::turnSpeedEnum;

// The same 0.02 that Steps() passes to Frame(), so the expected values below hold only while the
// two agree.
constexpr float kDt = 0.02f;

// In free space the car's own forces are all that act on it, so each step's change of velocity
// can be read off exactly.
class CarInFreeSpace : public DrivingScene {
 protected:
  // The options come first because LoadRoad() takes gravity from them and BuildRoad() reads them
  // while building. DriveAway() comes last because it needs the loop that BuildRoad() sets.
  void SetUp() override {
    options.ground = false;
    options.countdown = false;
    LoadRoad();
    DriveAway();
  }
};

TEST_F(CarInFreeSpace, StaysInertUntilTheGameStarts) {
  loop->gameStarted = false;
  Launch({3, 0, 10});
  controller->turnRight();
  Steps(20);
  EXPECT_TRUE(engine::Approximately(body->velocity(), {3, 0, 10}, 1e-4f));
  EXPECT_FLOAT_EQ(Yaw(), 0);
  EXPECT_FLOAT_EQ(controller->throttle, 0);
}

TEST_F(CarInFreeSpace, EnginePushesFromTheSecondStepOnlyBelowMaxSpeed) {
  // The push of a step is worked out from the throttle of the step before, which starts at 0.
  Launch({0, 0, 10});
  Steps(1);
  EXPECT_NEAR(body->velocity().z, 10, 1e-4);
  Steps(1);
  // One step of push adds 300 * 0.02 * 0.02 = 0.12, so the speed reads 10, then 10.12, then 10.24.
  EXPECT_NEAR(body->velocity().z, 10 + 300 * kDt * kDt, 1e-4);
  Steps(1);
  EXPECT_NEAR(body->velocity().z, 10 + 2 * 300 * kDt * kDt, 1e-4);

  // The limit itself gets no push. The steps above have already raised the throttle, so an
  // unchanged speed here is due to the speed and not to an idle engine.
  for (float speed : {50.0f, 60.0f}) {
    Launch({0, 0, speed});
    Steps(3);
    EXPECT_NEAR(body->velocity().z, speed, 1e-4) << speed;
  }
}

TEST_F(CarInFreeSpace, GripIsAHundredAtRestAndFallsToCarGripAtFifty) {
  struct Case {
    float speed, grip;
  };
  // Grip falls in a straight line as speed * 0.02 goes from 0 to 1, then stays level. At 25 it is
  // 100 - 30 * 0.5 = 85, and at 80 it is still 70.
  for (Case c : {Case{0, 100}, Case{10, 94}, Case{25, 85}, Case{50, 70}, Case{80, 70}}) {
    Launch({0, 0, c.speed});
    Steps(1);
    EXPECT_NEAR(controller->actualGrip, c.grip, 1e-3) << c.speed;
  }
  // The lower end of the line follows carGrip: halfway to 50 the grip is 100 - 60 * 0.5 = 70.
  controller->carGrip = 40;
  Launch({0, 0, 25});
  Steps(1);
  EXPECT_NEAR(controller->actualGrip, 70, 1e-3);
}

TEST_F(CarInFreeSpace, SidewaysGripActsFromTurningSpeedOn) {
  struct Case {
    Vector3 velocity;
    bool grips;
  };
  // The whole flat speed decides, not the forward part: {5, 0, 17.2} comes to about 17.9 and does
  // not grip. For {5, 0, 30} the speed is about 30.4 and the grip about 81.8, so the sideways 5
  // drops to about 4.84 in one step.
  for (Case c : {Case{{5, 0, 10}, false}, Case{{5, 0, 17.2f}, false}, Case{{5, 0, 30}, true},
                 Case{{13, 0, 25}, true}, Case{{-20, 0, 30}, true}}) {
    Launch(c.velocity);
    Steps(1);
    const float speed = std::hypot(c.velocity.x, c.velocity.z);
    const float grip = 100 - 30 * std::min(1.0f, speed * 0.02f);
    const float expected = c.grips ? c.velocity.x * (1 - grip * kDt * kDt) : c.velocity.x;
    EXPECT_NEAR(body->velocity().x, expected, 1e-4) << c.velocity.x << ", " << c.velocity.z;
    // The slide speed keeps its sign and is the value from before this step's grip, hence the
    // launch velocity and not the reduced one.
    EXPECT_NEAR(controller->slideSpeed, c.velocity.x, 1e-4);
  }
}

TEST_F(CarInFreeSpace, TurnsOnlyAboveEighteenAndWhileNotSlidingThirteen) {
  struct Case {
    Vector3 velocity;
    bool turns;
  };
  // Both limits are exclusive: 18 does not turn but 18.5 does, and a slide of 12.9 still turns
  // while 13 to either side does not.
  const Case cases[] = {
      {{0, 0, 0}, false},    {{0, 0, 10}, false},   {{0, 0, 17.9f}, false}, {{0, 0, 18}, false},
      {{0, 0, 18.5f}, true}, {{0, 0, 40}, true},    {{12.9f, 0, 30}, true}, {{-12.9f, 0, 30}, true},
      {{13, 0, 30}, false},  {{-13, 0, 30}, false}, {{20, 0, 30}, false},
  };
  for (bool right : {true, false}) {
    for (const Case& c : cases) {
      right ? controller->turnRight() : controller->turnLeft();
      // Launch() leaves the rotation alone, so a car turned by the case before would take part of
      // the forward velocity as a slide.
      car->transform().SetRotation(engine::Quaternion::identity());
      Launch(c.velocity);
      Steps(1);
      if (c.turns)
        EXPECT_GT(right ? Yaw() : -Yaw(), 0.1f) << c.velocity.x << ", " << c.velocity.z;
      else
        EXPECT_NEAR(Yaw(), 0, 1e-5) << c.velocity.x << ", " << c.velocity.z;
    }
  }
}

TEST_F(CarInFreeSpace, SharpTurnsTurnAsMuchFasterAsTheirTurnSpeed) {
  controller->turnRight();
  Launch({0, 0, 30});
  Steps(1);
  const float normal = Yaw();
  EXPECT_FLOAT_EQ(controller->turnSpeed, 3.4f);

  controller->selectTurnType = turnSpeedEnum::sharp;
  // Initialize() sets turnSpeed from the chosen type, so it has to run again after the type
  // changes.
  controller->Initialize();
  EXPECT_FLOAT_EQ(controller->turnSpeed, 6);
  // Facing +z again, the second launch differs from the first in the turn speed alone, and the
  // ratio of the spins should be 6 / 3.4, about 1.76.
  car->transform().SetRotation(engine::Quaternion::identity());
  Launch({0, 0, 30});
  Steps(1);
  EXPECT_NEAR(Yaw() / normal, 6 / 3.4f, 1e-3);

  // A turn type the game does not know keeps the turn speed the scene gave.
  controller->selectTurnType = static_cast<turnSpeedEnum>(7);
  // 4.5 matches neither 3.4 nor 6, so a value written for a known type would show.
  controller->turnSpeed = 4.5f;
  controller->Initialize();
  EXPECT_FLOAT_EQ(controller->turnSpeed, 4.5f);
}

TEST_F(CarInFreeSpace, CentreOfMassComesFromItsTransform) {
  // These are the offset of the CenterOfMass child and the body mass that BuildCar() sets.
  EXPECT_TRUE(engine::Approximately(body->centerOfMass(), {0, -0.3f, 0}));
  EXPECT_FLOAT_EQ(controller->carMass, 1000);
}

TEST_F(CarInFreeSpace, DesktopReadsTheAxisUnlessAButtonIsHeldHandheldOnlyTheButtons) {
  auto& app = engine.Service<engine::Application>();
  // The axis stays at 0.5 for all six cases. A held button replaces it rather than adding to it,
  // and a handheld with no button reads 0 in spite of it.
  engine.Service<engine::InputState>().SetAxis("Horizontal", 0.5f);
  struct Case {
    engine::DeviceType device;
    int button;  // -1 left held, 0 none, 1 right held
    float horizontal;
  };
  using D = engine::DeviceType;
  for (Case c : {Case{D::Desktop, 0, 0.5f}, Case{D::Desktop, -1, -1}, Case{D::Desktop, 1, 1},
                 Case{D::Handheld, 0, 0}, Case{D::Handheld, -1, -1}, Case{D::Handheld, 1, 1}}) {
    app.SetDeviceType(c.device);
    // The cases share one controller, so the button held by the case before is let go first.
    controller->stopTuning();
    if (c.button < 0) controller->turnLeft();
    if (c.button > 0) controller->turnRight();
    Steps(2);
    EXPECT_FLOAT_EQ(controller->horizontal, c.horizontal)
        << static_cast<int>(c.device) << " " << c.button;
  }
}

TEST_F(CarInFreeSpace, BodyRollsTowardsTheTurn) {
  // Maps an angle above 180 to its negative equal, so that 356.22 reads as -3.78 and can be
  // compared with the expected roll.
  auto roll = [&] {
    float z = controller->carBody->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  };
  controller->turnRight();
  Steps(1);
  // The body eases into the roll: the first step covers 3.78 * 0.02, about 0.076 degrees.
  EXPECT_NEAR(roll(), 3.78f * kDt, 1e-3);
  Steps(400);
  EXPECT_NEAR(roll(), 3.78f, 0.01);
  controller->turnLeft();
  Steps(600);
  EXPECT_NEAR(roll(), -3.78f, 0.01);
  controller->stopTuning();
  Steps(600);
  EXPECT_NEAR(roll(), 0, 0.01);
}

TEST_F(CarInFreeSpace, SlowVelocityBrakesTheFlatVelocity) {
  Launch({0, 4, 20});
  controller->slowVelocity();
  Steps(1);
  // The brake takes 0.8 * 20 / 1000 * 0.02 = 0.00032 off the speed, a little over three times the
  // tolerance. The throttle is still 0 going into this one step, so no engine push blurs the
  // figure.
  EXPECT_NEAR(body->velocity().z, 20 - 0.8f * 20 / 1000 * kDt, 1e-4);
  EXPECT_NEAR(body->velocity().y, 4, 1e-4);
}

// On the ground, with gravity and friction: the car sets off by itself and steers either way.
class CarOnTheRoad : public DrivingScene {
 protected:
  // The ground option keeps its default of true, so LoadRoad() turns gravity on and BuildRoad()
  // lays the floor.
  void SetUp() override {
    options.countdown = false;
    LoadRoad();
    DriveAway();
  }
};

TEST_F(CarOnTheRoad, DrivesOffOnItsOwnAndTurnsOnlyOnceFastEnough) {
  controller->turnRight();
  // One second of driving with the button held: the car is moving but still below 18, so its
  // heading must not change.
  Steps(50);
  EXPECT_GT(controller->mySpeed, 1);
  EXPECT_LT(controller->mySpeed, 18);
  EXPECT_NEAR(car->transform().eulerAngles().y, 0, 0.01);

  controller->stopTuning();
  Steps(500);
  EXPECT_GT(controller->mySpeed, 30);
  // The push ends at 50, and the extra 1 leaves room for a small overshoot.
  EXPECT_LE(controller->mySpeed, 51);
  EXPECT_NEAR(car->transform().position().x, 0, 0.05);

  for (bool right : {true, false}) {
    const float before = car->transform().eulerAngles().y;
    right ? controller->turnRight() : controller->turnLeft();
    Steps(5);
    float turned = car->transform().eulerAngles().y - before;
    // The heading wraps at a full circle. Going from 359 to 3 gives -356, which becomes the true
    // turn of 4.
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    EXPECT_GT(right ? turned : -turned, 1) << right;
    // Steers back for as many steps and then runs straight, so that the turn to the other side is
    // not measured on top of the first one.
    right ? controller->turnLeft() : controller->turnRight();
    Steps(5);
    controller->stopTuning();
    Steps(50);
  }
  // Upright all the way.
  EXPECT_GT(car->transform().up().y, 0.95f);
}

}  // namespace
}  // namespace driving_test
