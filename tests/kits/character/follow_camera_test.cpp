#include "kits/character/follow_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/character/third_person_controller.h"
#include "kits/touch/character_rig.h"

using engine::Vector3;
using kits::character::FollowCamera;
using kits::character::ThirdPersonController;

namespace {

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// A character on a wide floor, driven by the keys, with the third-person camera on it.
struct Chase : ::testing::Test {
  engine::Engine engine;
  engine::GameObject& floor = engine.CreateObject("Floor");
  engine::GameObject& hero = engine.CreateObject("Hero");
  engine::GameObject& camera = engine.CreateObject("Camera");
  ThirdPersonController* cc = nullptr;
  FollowCamera* follow = nullptr;

  void SetUp() override {
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({600, 1, 600});
    hero.transform().SetPosition({0, 1, 0});
    hero.AddComponent<engine::CapsuleCollider>();
    hero.AddComponent<engine::Rigidbody>();
    cc = &hero.AddComponent<ThirdPersonController>();
    cc->cameraTransform = &camera.transform();
    engine.CreateObject(kits::touch::CharacterRig::kObjectName)
        .AddComponent<kits::touch::CharacterRig>();
    follow = &camera.AddComponent<FollowCamera>();
    follow->target = &hero.transform();
    follow->offset = {0, 4, -8};
    engine.AdvanceSeconds(0.5);
  }

  float Height() const { return camera.transform().position().y - hero.transform().position().y; }
  // 1 when the camera is straight behind the character, -1 straight in front.
  float Behind() const {
    const Vector3 toHero = Flat(hero.transform().position() - camera.transform().position());
    return Vector3::Dot(toHero.normalized(), Flat(hero.transform().forward()).normalized());
  }
};

struct HoldCase {
  const char* name;
  std::vector<std::string> keys;
};

class Holding : public Chase, public ::testing::WithParamInterface<HoldCase> {};

// Whatever is held, the camera stays at its height above the character (never straight over
// it), ends up behind it, and the character runs straight rather than round in circles.
TEST_P(Holding, TheCameraStaysBehindAndAboveAndTheWayStaysStraight) {
  auto& input = engine.Service<engine::InputState>();
  for (const std::string& key : GetParam().keys)
    input.SetKey(key, true);
  engine.AdvanceSeconds(1);
  const Vector3 from = hero.transform().position();
  for (int frame = 0; frame < 4 * 60; ++frame) {
    engine.Frame();
    ASSERT_GT(Height(), 3.5f) << "frame " << frame;
    ASSERT_LT(Height(), 4.5f) << "frame " << frame;
    const float away =
        Flat(camera.transform().position() - hero.transform().position()).magnitude();
    ASSERT_GT(away, 6.0f) << "frame " << frame << ": the camera came over the character";
  }
  EXPECT_GT(Behind(), 0.95f);
  const float walked = Flat(hero.transform().position() - from).magnitude();
  EXPECT_GT(walked, 0.9f * cc->walkSpeed * 4) << "it went round instead of straight on";
}

INSTANTIATE_TEST_SUITE_P(EachDirection, Holding,
                         ::testing::Values(HoldCase{"W", {"W"}}, HoldCase{"A", {"A"}},
                                           HoldCase{"S", {"S"}}, HoldCase{"D", {"D"}},
                                           HoldCase{"Left", {"Left"}}, HoldCase{"Down", {"Down"}},
                                           HoldCase{"WD", {"W", "D"}}, HoldCase{"SA", {"S", "A"}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Chase, TheWayTheKeysPointIsTheCamerasWhenTheyWerePressed) {
  // The camera looks along +z; D walks towards +x and keeps doing so while the camera swings.
  engine.Service<engine::InputState>().SetKey("D", true);
  engine.AdvanceSeconds(3);
  const Vector3 heading = Flat(hero.transform().forward()).normalized();
  EXPECT_GT(heading.x, 0.99f);
}

TEST_F(Chase, PullsInFrontOfAWallRatherThanLookThroughIt) {
  engine::GameObject& wall = engine.CreateObject("Wall");
  wall.transform().SetPosition({0, 3, -4});  // between the character and the camera's place
  wall.AddComponent<engine::BoxCollider>().SetSize({20, 6, 0.5f});
  engine.AdvanceSeconds(0.2);
  EXPECT_GT(camera.transform().position().z, -3.75f) << "the camera is behind the wall";
  EXPECT_GT(Height(), 1.0f);

  wall.SetActive(false);  // the way is clear again: back out to its place
  engine.AdvanceSeconds(3);
  EXPECT_NEAR(camera.transform().position().z, hero.transform().position().z - 8, 0.1f);
}

TEST_F(Chase, RisesToLookDownOverACharacterWithItsBackToATallWall) {
  engine::GameObject& wall = engine.CreateObject("Wall");
  wall.transform().SetPosition({0, 10, -2});  // its face 1.5 m behind the character
  wall.AddComponent<engine::BoxCollider>().SetSize({40, 20, 1});
  engine.AdvanceSeconds(1);
  EXPECT_GT(camera.transform().position().z, -1.5f) << "the camera is in the wall";
  // Its own way looks down at 17 degrees.
  EXPECT_GT(-camera.transform().forward().y, std::sin(45 * 3.14159f / 180))
      << "it did not rise to look down over the character";
  EXPECT_GT(Behind(), 0.5f) << "it still looks the way the character faces";

  wall.SetActive(false);  // the way is clear again: down and back out to its place
  engine.AdvanceSeconds(5);
  EXPECT_NEAR(camera.transform().position().z, hero.transform().position().z - 8, 0.1f);
  EXPECT_NEAR(Height(), 4, 0.1f);
}

TEST_F(Chase, TriggersAndTheCharactersOwnCollidersDoNotPullItIn) {
  engine::GameObject& zone = engine.CreateObject("Zone");
  zone.transform().SetPosition({0, 3, -4});
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.SetSize({20, 6, 0.5f});
  box.SetIsTrigger(true);
  engine::GameObject& fist =
      engine.scenes().GetActiveScene().CreateObject("Fist", &hero.transform());
  fist.transform().SetLocalPosition({0, 2, -3});
  fist.AddComponent<engine::SphereCollider>();
  engine.AdvanceSeconds(0.2);
  EXPECT_NEAR(camera.transform().position().z, hero.transform().position().z - 8, 0.1f);
}

TEST_F(Chase, AMoveByOthersBetweenFramesStaysAddedUntilTakenBack) {
  const Vector3 rest = camera.transform().position();
  camera.transform().SetPosition(rest + Vector3{0.3f, 0, 0});  // a shake
  engine.Frame();
  EXPECT_NEAR(camera.transform().position().x, rest.x + 0.3f, 1e-3f);
  camera.transform().SetPosition(camera.transform().position() - Vector3{0.3f, 0, 0});
  engine.Frame();
  EXPECT_NEAR(camera.transform().position().x, rest.x, 1e-3f);
}

}  // namespace
