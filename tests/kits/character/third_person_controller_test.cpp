/*
 * Drives a physics character through its on-screen rig and the keyboard, and checks the states it
 * reports against the way it really moves. The shared fixture builds floor, hero and rig, then
 * lets the hero settle until it is grounded, and each test starts from there. Input set on the rig
 * or the input service takes effect in the frames run afterwards, so the tests set input first,
 * step the engine and then read states and positions. One table covers walking, sprinting and
 * rolling; the separate tests cover roll timing, jumping, death and a hidden rig.
 */
#include "kits/character/third_person_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "kits/touch/character_rig.h"
#include "kits/touch/touch_controls.h"

using engine::Vector2;
using engine::Vector3;
using kits::character::ThirdPersonController;
using kits::touch::CharacterRig;
using kits::touch::RigButton;

namespace {

// A capsule character standing on a wide floor whose top is at height 0, and a rig.
struct ControllerFixture : ::testing::Test {
  engine::Engine engine;
  engine::GameObject& floor = engine.CreateObject("Floor");
  engine::GameObject& hero = engine.CreateObject("Hero");
  // Both pointers stay null until SetUp has added the components; the engine owns what they point
  // to.
  ThirdPersonController* cc = nullptr;
  CharacterRig* rig = nullptr;

  void SetUp() override {
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});
    hero.transform().SetPosition({0, 1, 0});
    hero.AddComponent<engine::CapsuleCollider>();
    hero.AddComponent<engine::Rigidbody>();
    cc = &hero.AddComponent<ThirdPersonController>();
    rig = &engine.CreateObject(CharacterRig::kObjectName).AddComponent<CharacterRig>();
    // The tests press these buttons by name, so the strings here must match those given to
    // PressButton and TapButton.
    rig->buttons = {RigButton{"Jump", {900, 100}, 50, {}}, RigButton{"Sprint", {800, 100}, 50, {}},
                    RigButton{"Roll", {900, 200}, 50, {}}};
    engine.AdvanceSeconds(0.2);
    // A fatal failure in SetUp keeps the test body from running, so no test starts with a hero in
    // mid-air.
    ASSERT_TRUE(cc->isGrounded());
  }

  Vector3 position() const { return hero.transform().position(); }
  // Drops the height so that small vertical movement on the floor does not count as walking.
  Vector3 Flat(Vector3 v) const { return {v.x, 0, v.z}; }
};

struct MoveCase {
  const char* name;
  Vector2 stick;
  std::vector<std::string> keys;
  float cameraYaw;
  bool sprintHeld;
  bool rollPressed;
  bool sprinting;
  bool rolling;
  Vector3 velocity;  // over the half second after the input
};

class Moving : public ControllerFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moving, InputGivesTheStatesAndTheSpeed) {
  const MoveCase& c = GetParam();
  engine::GameObject& camera = engine.CreateObject("Camera");
  // The camera is also pitched by 20°, yet the expected speeds are the full ones: the pitch must
  // not shorten the movement along the ground.
  camera.transform().SetEulerAngles({20, c.cameraYaw, 0});
  cc->cameraTransform = &camera.transform();
  rig->SetJoystick(c.stick.x, c.stick.y);
  for (const std::string& key : c.keys)
    engine.Service<engine::InputState>().SetKey(key, true);
  if (c.sprintHeld) rig->PressButton("Sprint");
  if (c.rollPressed) rig->TapButton("Roll");
  // One frame turns the input into states before the start point is taken, so the measured half
  // second begins with the movement already chosen.
  engine.Frame();
  EXPECT_EQ(cc->isSprinting(), c.sprinting);
  EXPECT_EQ(cc->isRolling(), c.rolling);

  const Vector3 start = position();
  engine.AdvanceSeconds(0.5);
  // The distance covered in half a second is doubled to give a speed: walking 2 units counts as 4
  // per second. The tolerance of 0.2 therefore allows 0.1 units of travel.
  EXPECT_TRUE(engine::Approximately(Flat(position() - start) * 2, c.velocity, 0.2f))
      << position().x << " " << position().z;
  EXPECT_EQ(cc->isSprinting(), c.sprinting);
  // Still rolling here means that rollDuration has to be longer than this half second plus the
  // frame before it.
  EXPECT_EQ(cc->isRolling(), c.rolling);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Moving,
    ::testing::Values(
        MoveCase{"Standing", {}, {}, 0, false, false, false, false, {0, 0, 0}},
        MoveCase{"WalkingOnTheStick", {0, 1}, {}, 0, false, false, false, false, {0, 0, 4}},
        MoveCase{"HalfStickWalksSlower", {-0.5f, 0}, {}, 0, false, false, false, false, {-2, 0, 0}},
        MoveCase{"WalkingOnKeys", {}, {"D"}, 0, false, false, false, false, {4, 0, 0}},
        MoveCase{"CameraTurnsTheInput", {}, {"W"}, 90, false, false, false, false, {4, 0, 0}},
        MoveCase{"Sprinting", {0, 1}, {}, 0, true, false, true, false, {0, 0, 8}},
        MoveCase{"SprintOnKeys", {}, {"W", "LeftShift"}, 0, false, false, true, false, {0, 0, 8}},
        MoveCase{"SprintHeldStandingStill", {}, {}, 0, true, false, false, false, {0, 0, 0}},
        MoveCase{"RollingGoesStraightAhead", {1, 0}, {}, 0, false, true, false, true, {0, 0, 10}},
        MoveCase{"RollingIsNotSprinting", {}, {}, 0, true, true, false, true, {0, 0, 10}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ControllerFixture, RollLastsItsDurationThenTheCharacterWalksAgain) {
  rig->SetJoystick(1, 0);
  engine.AdvanceSeconds(0.3);  // facing +x now
  rig->TapButton("Roll");
  engine.Frame();
  ASSERT_TRUE(cc->isRolling());
  rig->SetJoystick(0, 1);  // ignored while rolling
  // The two waits straddle the end of the roll: this one stops about 0.1 seconds short of
  // rollDuration, and the next 0.2 seconds go about 0.1 past it.
  engine.AdvanceSeconds(cc->rollDuration - 0.1);
  EXPECT_TRUE(cc->isRolling());
  EXPECT_GT(hero.transform().forward().x, 0.99f);
  engine.AdvanceSeconds(0.2);
  EXPECT_FALSE(cc->isRolling());
  engine.AdvanceSeconds(0.2);
  EXPECT_GT(hero.transform().forward().z, 0.99f);
}

TEST_F(ControllerFixture, JumpCallsItsHookOnceWhenThePushIsAppliedInTheAir) {
  struct Call {
    float height;
    float forwardSpeed;
  };
  std::vector<Call> calls;
  // The hook holds references to locals of this test, so no frame may run after the test body has
  // ended.
  cc->onJumpForwardPush = [&] {
    calls.push_back({position().y, hero.GetComponent<engine::Rigidbody>()->velocity().z});
  };
  rig->TapButton("Jump");
  engine.AdvanceSeconds(0.2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(cc->isJumping());
  EXPECT_GT(calls[0].height, 1.05f) << "called in the air";
  EXPECT_LT(calls[0].height, 1.5f) << "called at the take-off, not later";
  EXPECT_NEAR(calls[0].forwardSpeed, cc->jumpForward, 1e-3f) << "the push is applied";

  rig->TapButton("Jump");  // in the air: no second jump, no second push
  // Two seconds are enough to land again, so the unchanged count also shows that a tap made in the
  // air is not saved up for the landing.
  engine.AdvanceSeconds(2);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(cc->isJumping());
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_GT(position().z, 2.0f) << "the push carried it forward";

  // The key stays down for the whole two seconds and still adds just one call.
  engine.Service<engine::InputState>().SetKey("Space", true);  // the keyboard jumps too
  engine.AdvanceSeconds(2);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ControllerFixture, ADeadCharacterStandsStillUntilItsHealthIsBack) {
  cc->SetCurrentHealth(0);
  rig->SetJoystick(0, 1);
  rig->PressButton("Sprint");
  rig->TapButton("Jump");
  // Stick and sprint stay held through death and recovery; once the health is back they count
  // again without being pressed anew.
  engine.AdvanceSeconds(0.5);
  EXPECT_FALSE(cc->isSprinting());
  EXPECT_FALSE(cc->isJumping());
  EXPECT_NEAR(position().z, 0, 0.05f);

  cc->SetCurrentHealth(20);
  engine.AdvanceSeconds(0.5);
  EXPECT_TRUE(cc->isSprinting());
  // Half a second at the sprint speed of 8 would cover 4 units; the bound of 3 leaves room for
  // getting up to speed.
  EXPECT_GT(position().z, 3.0f);
}

TEST_F(ControllerFixture, HiddenRigStopsTheCharacter) {
  rig->SetJoystick(0, 1);
  rig->PressButton("Sprint");
  engine.AdvanceSeconds(0.3);
  ASSERT_TRUE(cc->isSprinting());
  // The stick and the sprint button are still set on the rig when it is hidden, so the controller
  // must disregard the input of an inactive rig.
  rig->gameObject().SetActive(false);
  engine.Frame();
  EXPECT_FALSE(cc->isSprinting());
  const float z = position().z;
  engine.AdvanceSeconds(0.3);
  // At sprint speed 0.3 seconds would carry the hero about 2.4 units, far beyond this tolerance.
  EXPECT_NEAR(position().z, z, 0.1f);
}

}  // namespace
