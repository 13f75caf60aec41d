/*
 * Drives the touch kit's controls one frame at a time and checks what the game would read from
 * them. Fingers, keys and axes go into InputState, while some tests push the rig directly. Nothing
 * is read back until engine.Frame() has run, so the tests repeat one pattern: feed, frame, then
 * query TouchControls or the rig. Down and up are reported for a single frame, which makes the
 * exact number of Frame() calls part of what is tested.
 */
#include "kits/touch/touch_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "kits/touch/character_rig.h"

using engine::TouchPhase;
using engine::Vector2;
using kits::touch::CharacterRig;
using kits::touch::RigButton;
using kits::touch::TouchControls;

namespace {

// A rig with its stick at (100, 100), reach 100, and two buttons on the right.
struct RigFixture : ::testing::Test {
  // Members initialise in declaration order: the engine must come first because the references
  // below are taken from it, and rig last because it needs rigObject.
  engine::Engine engine;
  engine::InputState& input = engine.Service<engine::InputState>();
  TouchControls& controls = engine.Service<TouchControls>();
  engine::GameObject& rigObject = engine.CreateObject(CharacterRig::kObjectName);
  CharacterRig& rig = AddRig(rigObject);

  static CharacterRig& AddRig(engine::GameObject& o) {
    CharacterRig& r = o.AddComponent<CharacterRig>();
    r.joystick.center = {100, 100};
    r.joystick.radius = 100;
    // The centres are 100 apart and the sizes add up to 90, so no touch can land on both buttons.
    r.buttons = {RigButton{"Jump", {900, 100}, 50, {}}, RigButton{"Sprint", {800, 100}, 40, {}}};
    return r;
  }

  // Packs the three queries into one string in a fixed order, so a single comparison also catches
  // a state that should be absent. A tap within one frame gives "down up " without "held ", and an
  // idle button gives an empty string.
  std::string Jump() const {
    std::string s;
    if (controls.GetButtonDown("Jump")) s += "down ";
    if (controls.GetButton("Jump")) s += "held ";
    if (controls.GetButtonUp("Jump")) s += "up ";
    return s;
  }
};

TEST_F(RigFixture, TouchesReadThroughTheKitFollowTheirPhasesFrameByFrame) {
  struct Step {
    std::function<void(engine::InputState&)> feed;
    std::string expected;  // finger:phase@x,y per touch, in the order they went down
  };
  const std::vector<Step> steps = {
      {[](auto& in) {
         in.BeginTouch(4, {10, 20});
       },
       "4:Began@10,20 "},
      {[](auto&) {}, "4:Stationary@10,20 "},
      {[](auto& in) {
         // From x 10 to x 30 is a delta of 20, hence the "+20" expected below; finger 6 has only
         // just begun and has no delta.
         in.MoveTouch(4, {30, 20});
         in.BeginTouch(6, {500, 5});
       },
       "4:Moved@30,20+20 6:Began@500,5 "},
      {[](auto& in) {
         // Finished touches stay listed for one more frame with their last position, so the game
         // can see how they ended. The empty step after this one checks that they are then
         // dropped.
         in.EndTouch(4);
         in.CancelTouch(6);
       },
       "4:Ended@30,20 6:Canceled@500,5 "},
      {[](auto&) {}, ""},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].feed(input);
    engine.Frame();
    std::string seen;
    for (int t = 0; t < controls.touchCount(); ++t) {
      const engine::Touch& touch = controls.GetTouch(t);
      seen += std::to_string(touch.fingerId) + ":" + engine::TouchPhaseName(touch.phase) + "@" +
              std::to_string(static_cast<int>(touch.position.x)) + "," +
              std::to_string(static_cast<int>(touch.position.y));
      // Any movement adds the suffix, but only the x part is printed; the steps above move along x
      // alone.
      if (touch.deltaPosition.magnitude() > 0)
        seen += "+" + std::to_string(static_cast<int>(touch.deltaPosition.x));
      seen += " ";
    }
    EXPECT_EQ(seen, steps[i].expected) << "frame " << i;
  }
  // The last step left no touches, so even index 0 is out of range and must throw.
  EXPECT_THROW(controls.GetTouch(0), std::out_of_range);
}

// One row of the table: every source is set in the same frame, and expected is the single value
// that must come out.
struct AxisCase {
  const char* name;
  std::vector<std::string> keys;
  float engineAxis;
  Vector2 stick;
  float expected;
};

class HorizontalAxis : public RigFixture, public ::testing::WithParamInterface<AxisCase> {};

// The source with the largest magnitude wins and keeps its sign, rather than the sources being
// summed: an engine axis of 0.2 against a stick at -0.6 gives -0.6. Opposite keys cancel before
// that, and an engine axis of 3 is cut to 1.
TEST_P(HorizontalAxis, TakesTheSourcePushedFurthest) {
  const AxisCase& c = GetParam();
  for (const std::string& key : c.keys)
    input.SetKey(key, true);
  input.SetAxis("Horizontal", c.engineAxis);
  rig.SetJoystick(c.stick.x, c.stick.y);
  engine.Frame();
  EXPECT_FLOAT_EQ(controls.GetAxis("Horizontal"), c.expected);
}

// The name of each case becomes part of the test's name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HorizontalAxis,
    ::testing::Values(AxisCase{"Nothing", {}, 0, {}, 0}, AxisCase{"KeyD", {"D"}, 0, {}, 1},
                      AxisCase{"KeyLeft", {"Left"}, 0, {}, -1},
                      AxisCase{"OppositeKeysCancel", {"A", "D"}, 0, {}, 0},
                      AxisCase{"EngineAxis", {}, -0.25f, {}, -0.25f},
                      AxisCase{"EngineAxisClamped", {}, 3, {}, 1},
                      AxisCase{"Joystick", {}, 0, {0.3f, 0.9f}, 0.3f},
                      AxisCase{"JoystickOverSmallerEngineAxis", {}, 0.2f, {-0.6f, 0}, -0.6f},
                      AxisCase{"KeyOverJoystick", {"D"}, 0, {-0.4f, 0}, 1},
                      AxisCase{"VerticalKeysIgnored", {"W"}, 0, {}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RigFixture, JoystickFollowsTheTouchThatGrabbedIt) {
  input.BeginTouch(1, {500, 500});  // far from the stick: nothing
  input.BeginTouch(2, {150, 100});
  engine.Frame();
  // The offset from the centre divided by the reach: (150 - 100) / 100 = 0.5.
  EXPECT_FLOAT_EQ(controls.GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(controls.GetAxis("Vertical"), 0.0f);

  input.MoveTouch(2, {100, 20});
  input.MoveTouch(1, {100, 100});  // the other finger slides over the stick: still nothing
  engine.Frame();
  EXPECT_FLOAT_EQ(controls.GetAxis("Horizontal"), 0.0f);
  // (20 - 100) / 100 = -0.8. Had finger 1 taken the stick over from its centre, this would read 0.
  EXPECT_FLOAT_EQ(controls.GetAxis("Vertical"), -0.8f);

  input.MoveTouch(2, {400, 500});  // beyond the reach: a full push in that direction
  engine.Frame();
  // The offset (300, 400) is 500 long, so it is scaled to length 1 and keeps its direction: (0.6,
  // 0.8).
  EXPECT_FLOAT_EQ(rig.joystickValue().x, 0.6f);
  EXPECT_FLOAT_EQ(rig.joystickValue().y, 0.8f);

  input.EndTouch(2);
  engine.Frame();
  EXPECT_EQ(rig.joystickValue(), (Vector2{0, 0}));
  EXPECT_FLOAT_EQ(controls.GetAxis("Vertical"), 0.0f);
}

TEST_F(RigFixture, ButtonsArePressedHeldAndReleasedByTouchesAndDirectly) {
  input.BeginTouch(5, {700, 100});  // off every button, then onto one: never presses it
  engine.Frame();
  input.MoveTouch(5, {900, 100});
  engine.Frame();
  EXPECT_EQ(Jump(), "");

  input.BeginTouch(3, {920, 110});
  engine.Frame();
  EXPECT_EQ(Jump(), "down held ");
  EXPECT_TRUE(rig.IsButtonHeld("Jump"));
  input.MoveTouch(3, {2000, 2000});  // sliding off keeps it held until the finger lifts
  engine.Frame();
  EXPECT_EQ(Jump(), "held ");
  input.EndTouch(3);
  engine.Frame();
  EXPECT_EQ(Jump(), "up ");
  // Up lasts one frame. Finger 5 still rests on Jump here, so the empty result also shows that it
  // has not taken the button over.
  engine.Frame();
  EXPECT_EQ(Jump(), "");

  input.BeginTouch(8, {900, 90});  // down and up between two frames: a tap
  input.EndTouch(8);
  engine.Frame();
  EXPECT_EQ(Jump(), "down up ");

  rig.PressButton("Jump");
  engine.Frame();
  EXPECT_EQ(Jump(), "down held ");
  // Release and tap fall between the same two frames: the earlier hold ends, and the new press is
  // reported as down and up without being held.
  rig.ReleaseButton("Jump");
  rig.TapButton("Jump");
  engine.Frame();
  EXPECT_EQ(Jump(), "down up ");
  EXPECT_FALSE(controls.GetButton("Sprint"));
}

TEST_F(RigFixture, KeysBoundToAButtonWorkBesideTheRig) {
  input.SetKey("Space", true);
  engine.Frame();
  EXPECT_EQ(Jump(), "down held ");
  input.SetKey("Space", false);
  engine.Frame();
  EXPECT_EQ(Jump(), "up ");
  // Binds a key at run time; the Space presses above worked without any binding made by the test.
  controls.BindButtonKey("Jump", "J");
  input.SetKey("J", true);
  engine.Frame();
  EXPECT_EQ(Jump(), "down held ");
}

TEST_F(RigFixture, DeactivatedRigLetsGoOfEverythingAndIgnoresTouches) {
  ASSERT_EQ(engine.Find(CharacterRig::kObjectName), &rigObject);
  // Exactly at the edge of the stick's reach, which still grabs it and gives a full push of 1.
  input.BeginTouch(1, {200, 100});
  input.BeginTouch(2, {800, 100});
  engine.Frame();
  // Asserted rather than expected: if nothing were held, the releases checked below would prove
  // nothing.
  ASSERT_FLOAT_EQ(controls.GetAxis("Horizontal"), 1.0f);
  ASSERT_TRUE(controls.GetButton("Sprint"));

  rigObject.SetActive(false);
  engine.Frame();
  EXPECT_FLOAT_EQ(controls.GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(controls.GetButton("Sprint"));
  // Switching the rig off counts as a release, so code waiting for the button to come up still
  // hears of it, though finger 2 never lifted.
  EXPECT_TRUE(controls.GetButtonUp("Sprint"));

  input.BeginTouch(3, {800, 100});
  engine.Frame();
  EXPECT_FALSE(controls.GetButton("Sprint"));

  // Back again: fingers already down before it came back do not grab it; new ones do.
  rigObject.SetActive(true);
  // Finger 1 is still within reach and would give 0.9 if the stick had taken it back.
  input.MoveTouch(1, {190, 100});
  engine.Frame();
  EXPECT_FLOAT_EQ(controls.GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(controls.GetButton("Sprint"));
  input.BeginTouch(4, {100, 150});
  engine.Frame();
  EXPECT_FLOAT_EQ(controls.GetAxis("Vertical"), 0.5f);
}

}  // namespace
