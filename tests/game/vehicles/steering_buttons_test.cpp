// The two steering buttons, held and released by fingers on the screen, in any order.
#include <gtest/gtest.h>

#include "driving_scene.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"

namespace driving_test {
namespace {

// Each touch helper changes one finger and then runs a frame, so a check right after it sees the
// steering that the touch led to. Fingers have numbers so that several can be down at once.
class SteeringButtons : public DrivingScene {
 protected:
  void SetUp() override {
    LoadRoad();
    // The road needs about 3 s before play starts. The check stops a test here if it has not,
    // since steering would then prove nothing.
    engine.AdvanceSeconds(3.1);
    ASSERT_TRUE(loop->gameStarted);
  }

  engine::InputState& input() { return engine.Service<engine::InputState>(); }
  void Down(int finger, engine::Vector2 at) {
    input().BeginTouch(finger, at);
    engine.Frame();
  }
  void MoveTo(int finger, engine::Vector2 at) {
    input().MoveTouch(finger, at);
    engine.Frame();
  }
  void Up(int finger) {
    input().EndTouch(finger);
    engine.Frame();
  }
  // -1 is left, 1 is right and 0 is straight on.
  float Steering() const { return controller->horizontal; }
};

TEST_F(SteeringButtons, HoldingSteersUntilTheFingerLiftsWhereverItHasSlidTo) {
  Down(0, kLeftButton);
  EXPECT_FLOAT_EQ(Steering(), -1);
  EXPECT_TRUE(controller->buttonDown);
  // The button keeps the finger that pressed it, so leaving its area is no release; only the lift
  // is.
  MoveTo(0, kOffTheButtons);
  engine.AdvanceSeconds(0.5);
  EXPECT_FLOAT_EQ(Steering(), -1);
  // Sliding onto the other button does not swap the way.
  MoveTo(0, kRightButton);
  EXPECT_FLOAT_EQ(Steering(), -1);
  Up(0);
  EXPECT_FLOAT_EQ(Steering(), 0);
  EXPECT_FALSE(controller->buttonDown);

  // Another finger number, to show that steering is not tied to finger 0.
  Down(3, kRightButton);
  EXPECT_FLOAT_EQ(Steering(), 1);
  Up(3);
  EXPECT_FLOAT_EQ(Steering(), 0);
}

TEST_F(SteeringButtons, ATapBetweenTwoFramesSteersAndLetsGo) {
  // Both events reach the same frame. The press must not outlast its release and leave the car
  // steering with no finger down.
  input().BeginTouch(0, kRightButton);
  input().EndTouch(0);
  engine.Frame();
  EXPECT_FLOAT_EQ(Steering(), 0);
  EXPECT_FALSE(controller->buttonDown);
}

TEST_F(SteeringButtons, ReleasingOneButtonWhileTheOtherIsHeldSteersTheHeldWay) {
  Down(0, kLeftButton);
  // The later press wins while both are held. The steering runs -1, 1, then back to -1 when the
  // right finger lifts, and 0 after the left.
  Down(1, kRightButton);
  EXPECT_FLOAT_EQ(Steering(), 1);
  Up(1);
  EXPECT_FLOAT_EQ(Steering(), -1);
  EXPECT_TRUE(controller->buttonDown);
  Up(0);
  EXPECT_FLOAT_EQ(Steering(), 0);

  // Two fingers on one button: it holds until both lift.
  Down(0, kLeftButton);
  Down(1, kLeftButton);
  Up(0);
  EXPECT_FLOAT_EQ(Steering(), -1);
  Up(1);
  EXPECT_FLOAT_EQ(Steering(), 0);
}

TEST_F(SteeringButtons, PausingWhileSteeringLetsGoAndPausedTouchesSteerNothing) {
  Down(0, kLeftButton);
  ASSERT_TRUE(pauseButton->GetComponent<engine::Button>()->Press());
  // Checked without a frame in between: the pause itself hides the buttons and lets go.
  EXPECT_FALSE(leftButton->activeSelf());
  EXPECT_FLOAT_EQ(Steering(), 0);
  EXPECT_FALSE(controller->buttonDown);
  Up(0);
  Down(1, kRightButton);
  Up(1);
  // This finger stays down across the resume, so it is held over a steering button when play goes
  // on and must still not steer.
  Down(2, kLeftButton);
  EXPECT_FLOAT_EQ(Steering(), 0);

  ASSERT_TRUE(resumeButton->GetComponent<engine::Button>()->Press());
  engine.AdvanceSeconds(0.5);
  EXPECT_FLOAT_EQ(Steering(), 0);
  // The finger that went down on the pause panel does not steer when it lifts either.
  Up(2);
  EXPECT_FLOAT_EQ(Steering(), 0);
  // A fresh press after the resume works again, so the pause has left nothing blocked.
  Down(4, kLeftButton);
  EXPECT_FLOAT_EQ(Steering(), -1);
}

TEST_F(SteeringButtons, AfterTheCrashTouchesSteerNothing) {
  Down(0, kRightButton);
  engine::GameObject& cop = engine.scenes().GetActiveScene().CreateObject("Cop");
  cop.SetTag("police_car");
  // Hands the collision straight to the car, so the crash needs no driving and no physics step to
  // bring the two together.
  engine.Service<engine::PhysicsWorld>().DeliverCollisionEnter(
      *car, cop.AddComponent<engine::BoxCollider>(), {});
  engine.Frame();
  EXPECT_FALSE(rightButton->activeSelf());
  EXPECT_FLOAT_EQ(Steering(), 0);
  Up(0);
  // Finger 0 lifts after its button has gone and a new finger presses where the left one was;
  // neither may bring the steering back.
  Down(1, kLeftButton);
  engine.AdvanceSeconds(0.5);
  EXPECT_FLOAT_EQ(Steering(), 0);
}

TEST_F(SteeringButtons, OnDesktopTheAxisSteersWhenNoButtonIsHeldOnHandheldsNever) {
  // The axis stays at 1 for the whole test. A held left button overrides it with -1, and letting
  // go gives it back.
  input().SetAxis("Horizontal", 1);
  engine.AdvanceSeconds(0.1);
  EXPECT_FLOAT_EQ(Steering(), 1);
  Down(0, kLeftButton);
  engine.AdvanceSeconds(0.1);
  EXPECT_FLOAT_EQ(Steering(), -1);
  Up(0);
  engine.AdvanceSeconds(0.1);
  EXPECT_FLOAT_EQ(Steering(), 1);

  engine.Service<engine::Application>().SetDeviceType(engine::DeviceType::Handheld);
  // A press and release on a handheld ends at 0, although the axis still says 1.
  Down(0, kLeftButton);
  Up(0);
  engine.AdvanceSeconds(0.1);
  EXPECT_FLOAT_EQ(Steering(), 0);
  Down(0, kRightButton);
  engine.AdvanceSeconds(0.1);
  EXPECT_FLOAT_EQ(Steering(), 1);
}

}  // namespace
}  // namespace driving_test
