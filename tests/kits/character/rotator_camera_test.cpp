/*
 * Tests the spinning component and the chasing camera of the character kit, then the registration
 * of both kits' component types. Each spin or camera test owns a fresh engine and steps it by
 * hand, so no state passes from one test to the next. A spin is read back as a rotation after a
 * known number of frames, while the camera is checked against a place worked out from the target's
 * position, its yaw and the offset. The registration test runs no engine and fills a bare type
 * registry itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/math/quaternion.h"
#include "kits/character/follow_camera.h"
#include "kits/character/register_character_kit_types.h"
#include "kits/character/rotator.h"
#include "kits/character/third_person_controller.h"
#include "kits/touch/character_rig.h"
#include "kits/touch/register_touch_kit_types.h"

using engine::Quaternion;
using engine::Vector3;
using kits::character::FollowCamera;
using kits::character::Rotator;

namespace {

struct RotatorCase {
  const char* name;
  Vector3 speed;
  Vector3 startEuler;
  float timeScale;
  Quaternion expected;  // after one second of real time
};

class Rotating : public ::testing::TestWithParam<RotatorCase> {};

TEST_P(Rotating, TurnsAboutItsOwnAxesByTheSpeedOfEachAxis) {
  const RotatorCase& c = GetParam();
  engine::Engine engine;
  engine::GameObject& parent = engine.CreateObject("Car");
  // The parent's 45° yaw sets its axes apart from the world's. A spin wrongly applied about the
  // world's x or z axis would then show up in the wheel's local rotation.
  parent.transform().SetEulerAngles({0, 45, 0});
  engine::GameObject& wheel =
      engine.scenes().GetActiveScene().CreateObject("Wheel", &parent.transform());
  wheel.transform().SetLocalEulerAngles(c.startEuler);
  wheel.AddComponent<Rotator>().speed = c.speed;
  engine.time().SetTimeScale(c.timeScale);
  // Sixty frames make up the one second that the cases count on: at 100 degrees per second and a
  // time scale of 0.5 the wheel turns 50 degrees.
  engine.StepFrames(60);
  // Rotations are compared by the angle between them, because different Euler triples can describe
  // the same rotation.
  EXPECT_LT(Quaternion::Angle(wheel.transform().localRotation(), c.expected), 0.2f)
      << wheel.transform().localEulerAngles().x << " " << wheel.transform().localEulerAngles().y
      << " " << wheel.transform().localEulerAngles().z;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rotating,
    ::testing::Values(
        RotatorCase{"X", {100, 0, 0}, {}, 1, Quaternion::Euler(100, 0, 0)},
        RotatorCase{"Y", {0, -90, 0}, {}, 1, Quaternion::Euler(0, -90, 0)},
        RotatorCase{"Z", {0, 0, 30}, {}, 1, Quaternion::Euler(0, 0, 30)},
        RotatorCase{"Still", {0, 0, 0}, {10, 20, 30}, 1, Quaternion::Euler(10, 20, 30)},
        // The wheel's own x axis, after its 90° turn about y: not the parent's x axis.
        RotatorCase{"OwnAxis",
                    {60, 0, 0},
                    {0, 90, 0},
                    1,
                    Quaternion::Euler(0, 90, 0) * Quaternion::Euler(60, 0, 0)},
        RotatorCase{"HalfTime", {100, 0, 0}, {}, 0.5f, Quaternion::Euler(50, 0, 0)},
        RotatorCase{"Paused", {100, 100, 100}, {}, 0, Quaternion::identity()}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Rotator, ASpeedWrittenWhileRunningTakesOverAtOnce) {
  engine::Engine engine;
  auto& wheel = engine.CreateObject("Wheel");
  Rotator& rotator = wheel.AddComponent<Rotator>();
  // Half a second at 100 gives 50 degrees; the next 30 frames at speed 0 must add nothing, so the
  // end is still 50.
  rotator.speed.x = 100;
  engine.StepFrames(30);
  rotator.speed.x = 0;
  engine.StepFrames(30);
  EXPECT_LT(Quaternion::Angle(wheel.transform().rotation(), Quaternion::Euler(50, 0, 0)), 0.2f);
}

struct CameraFixture : ::testing::Test {
  engine::Engine engine;
  engine::GameObject& hero = engine.CreateObject("Hero");
  engine::GameObject& camera = engine.CreateObject("Camera");
  FollowCamera& follow = camera.AddComponent<FollowCamera>();

  void SetUp() override {
    hero.transform().SetPosition({10, 0, 5});
    hero.transform().SetEulerAngles({0, 90, 0});  // facing +x
    follow.target = &hero.transform();
    // The offset turns with the target: under a yaw of 90° the -6 along z becomes -6 along x, so
    // the camera's place is {10 - 6, 0 + 3, 5} = {4, 3, 5}.
    follow.offset = {0, 3, -6};
    follow.lookHeight = 1;
  }
  bool LooksAtHero() const {
    // The 1 added to the height repeats the lookHeight given in SetUp; change both together.
    const Vector3 toTarget =
        (hero.transform().position() + Vector3{0, 1, 0} - camera.transform().position())
            .normalized();
    return engine::Approximately(camera.transform().forward(), toTarget, 1e-3f);
  }
};

TEST_F(CameraFixture, SnapsBehindTheTargetAndLooksAtIt) {
  follow.smoothing = 0;
  engine.Frame();
  EXPECT_TRUE(engine::Approximately(camera.transform().position(), {4, 3, 5}, 1e-3f));
  EXPECT_TRUE(LooksAtHero());
}

TEST_F(CameraFixture, FollowsAMovedTargetEasedAndArrives) {
  follow.smoothing = 5;
  engine.Frame();
  hero.transform().SetPosition({10, 0, 15});
  engine.Frame();
  const Vector3 afterOne = camera.transform().position();
  // The target moved 10 units along z, so one eased frame must leave the camera nearer than 10 to
  // its new place {4, 3, 15} but still more than 0.5 away.
  EXPECT_GT(Vector3::Distance(afterOne, {4, 3, 15}), 0.5f) << "not there in one frame";
  EXPECT_LT(Vector3::Distance(afterOne, {4, 3, 15}), Vector3::Distance({4, 3, 5}, {4, 3, 15}));
  engine.AdvanceSeconds(3);
  EXPECT_TRUE(engine::Approximately(camera.transform().position(), {4, 3, 15}, 1e-2f));
  EXPECT_TRUE(LooksAtHero());

  follow.target = nullptr;  // target gone: the camera stays
  engine.AdvanceSeconds(0.5);
  EXPECT_TRUE(engine::Approximately(camera.transform().position(), {4, 3, 15}, 1e-2f));
}

TEST(KitTypes, EveryKitComponentIsCreatableByName) {
  engine::TypeRegistry types;
  kits::character::RegisterCharacterKitTypes(types);
  kits::touch::RegisterTouchKitTypes(types);
  for (const char* name :
       {"HealthController", "ThirdPersonController", "Rotator", "FollowCamera", "CharacterRig"}) {
    const engine::TypeInfo* type = types.Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->CanCreate()) << name;
  }
}

}  // namespace
