/*
 * Checks how keys, axes and touches fed in between frames appear to code that polls them. Tests
 * set input, step the engine and read the result, because presses, releases and touch phases are
 * published when a frame starts. A key's held state and an axis value don't wait for that. The
 * input object is a service of the fixture's engine, so stepping the engine is enough to advance
 * it.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::InputState;
using engine::TouchPhase;

namespace {

struct InputFixture : ::testing::Test {
  engine::Engine engine;
  // Declared after the engine because it is obtained from it. This also creates the service before
  // a test's first frame.
  InputState& input = engine.Service<engine::InputState>();

  // Puts ids, phases and order into one string, with a space after every touch: finger 3 moving
  // and finger 7 just down give "3:Moved 7:Began ".
  std::string Phases() const {
    std::string out;
    for (const engine::Touch& t : input.touches())
      out += std::to_string(t.fingerId) + ":" + engine::TouchPhaseName(t.phase) + " ";
    return out;
  }
};

TEST_F(InputFixture, IsOneSystemCreatedOnFirstUse) {
  EXPECT_EQ(&engine.Service<engine::InputState>(), &input);
  EXPECT_EQ(engine.FindService<InputState>(), &input);
}

TEST_F(InputFixture, PressAndReleaseBelongToTheNextFrameOnly) {
  input.SetKey("Space", true);
  EXPECT_TRUE(input.GetKey("Space"));
  EXPECT_FALSE(input.GetKeyDown("Space"));  // no frame has started since
  engine.Frame();
  EXPECT_TRUE(input.GetKeyDown("Space"));
  EXPECT_TRUE(input.GetKey("Space"));
  engine.Frame();
  EXPECT_FALSE(input.GetKeyDown("Space"));
  EXPECT_TRUE(input.GetKey("Space"));

  input.SetKey("Space", true);  // already held: no second press
  input.SetKey("Space", false);
  engine.Frame();
  EXPECT_FALSE(input.GetKeyDown("Space"));
  EXPECT_TRUE(input.GetKeyUp("Space"));
  EXPECT_FALSE(input.GetKey("Space"));
  engine.Frame();
  EXPECT_FALSE(input.GetKeyUp("Space"));
}

// Press and release are remembered apart from the held state, so a tap shorter than a frame is not
// lost. Both edges show in the same frame although the key is already up.
TEST_F(InputFixture, TapBetweenTwoFramesIsSeenAsPressAndRelease) {
  input.SetKey("E", true);
  input.SetKey("E", false);
  input.SetKey("Q", false);  // never held: nothing
  engine.Frame();
  EXPECT_TRUE(input.GetKeyDown("E"));
  EXPECT_TRUE(input.GetKeyUp("E"));
  EXPECT_FALSE(input.GetKey("E"));
  EXPECT_FALSE(input.GetKeyUp("Q"));
}

TEST_F(InputFixture, AxesHoldTheirLastValue) {
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
  input.SetAxis("Horizontal", -1);
  engine.StepFrames(3);
  EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST_F(InputFixture, TouchPhasesAdvanceFrameByFrame) {
  input.BeginTouch(3, {100, 50});
  input.MoveTouch(3, {110, 50});  // still unseen: stays Began, at the new place
  engine.Frame();
  EXPECT_EQ(Phases(), "3:Began ");
  // The argument is an index into the current touches, not a finger id: finger 3 sits at index 0.
  EXPECT_EQ(input.GetTouch(0).position, (engine::Vector2{110, 50}));
  engine.Frame();
  EXPECT_EQ(Phases(), "3:Stationary ");

  input.MoveTouch(3, {120, 50});
  input.MoveTouch(3, {125, 40});
  input.BeginTouch(7, {0, 0});
  engine.Frame();
  EXPECT_EQ(Phases(), "3:Moved 7:Began ");
  // Moves within a frame add up: from (110, 50) through (120, 50) to (125, 40) is (15, -10).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (engine::Vector2{15, -10}));
  engine.Frame();
  EXPECT_EQ(Phases(), "3:Stationary 7:Stationary ");
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (engine::Vector2{0, 0}));

  input.EndTouch(3);
  input.CancelTouch(7);
  input.EndTouch(9);  // unknown finger
  engine.Frame();
  // A finished touch stays listed for one frame so that its last phase can be read, and the next
  // frame drops it. Ending the unknown finger 9 adds no entry.
  EXPECT_EQ(Phases(), "3:Ended 7:Canceled ");
  engine.Frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

TEST_F(InputFixture, ResetForgetsEverything) {
  input.SetKey("W", true);
  input.SetAxis("Vertical", 1);
  input.BeginTouch(0, {1, 1});
  // Called before any frame, so it must also discard the press and the touch still waiting to be
  // published.
  input.Reset();
  engine.Frame();
  EXPECT_FALSE(input.GetKey("W"));
  EXPECT_FALSE(input.GetKeyDown("W"));
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
