// Steering: the stick push that walks the gorilla a world direction whatever way the camera
// looks, the distance to a building's footprint, and a path walked corner by corner around a
// wall on a navigation mesh baked from a small scene.

#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/steering.h"
#include "engine/core/engine.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"

namespace {

using engine::Vector3;

TEST(Steering, TheStickWalksTheWorldDirectionWhateverTheCameraHeading) {
  struct Case {
    Vector3 direction;
    float yaw;
  };
  const Case cases[] = {
      {{0, 0, 1}, 0},    {{1, 0, 0}, 0},        {{0, 0, 1}, 90},         {{-1, 0, 0}, 90},
      {{0, 0, -1}, 180}, {{0.6f, 0, 0.8f}, 33}, {{-0.8f, 0, 0.6f}, 271}, {{0, 0, 1}, -45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.direction.x) + "," + std::to_string(c.direction.z) + " at " +
                 std::to_string(c.yaw));
    const engine::Vector2 stick = autoplay::StickToward(c.direction, c.yaw);
    EXPECT_NEAR(stick.magnitude(), 1, 1e-4f);
    // The character controller turns the stick by the camera's heading.
    const Vector3 walked = engine::Quaternion::Euler(0, c.yaw, 0) * Vector3{stick.x, 0, stick.y};
    EXPECT_TRUE(engine::Approximately(walked, c.direction, 1e-4f)) << walked.x << "," << walked.z;
  }
  EXPECT_EQ(autoplay::StickToward({0, 1, 0}, 0).magnitude(), 0);
}

TEST(Steering, FlatDistanceToAFootprint) {
  const Vector3 center{10, 5, 0}, half{5, 6, 2};
  EXPECT_FLOAT_EQ(autoplay::FlatDistanceToBox({10, 0, 0}, center, half), 0);
  EXPECT_FLOAT_EQ(autoplay::FlatDistanceToBox({18, 0, 0}, center, half), 3);
  EXPECT_FLOAT_EQ(autoplay::FlatDistanceToBox({10, 40, -6}, center, half), 4);
  EXPECT_FLOAT_EQ(autoplay::FlatDistanceToBox({18, 0, 6}, center, half), 5);
}

// A yard of 40 x 40 with a wall across its middle that leaves a gap at the east end.
TEST(Steering, APathGoesRoundTheWallCornerByCorner) {
  engine::Engine engine;
  engine.scenes().AddToBuild("Yard", [](engine::Scene& scene) {
    engine::GameObject& ground = scene.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
    engine::GameObject& wall = scene.CreateObject("Wall");
    wall.transform().SetPosition({-4, 1, 0});
    wall.AddComponent<engine::BoxCollider>().SetSize({32, 2, 1});
  });
  engine.scenes().LoadScene("Yard");
  engine.Frame();

  autoplay::PathFollower path;
  const Vector3 from{-10, 0, -10}, to{-10, 0, 10};
  path.Plan(engine.Service<engine::NavMesh>(), from, to);
  ASSERT_FALSE(path.empty());
  // Walk it in steps of half a metre: every step keeps clear of the wall and the walk ends at
  // the goal, having gone round the wall's east end.
  Vector3 at = from;
  float eastMost = at.x;
  for (int step = 0; step < 400; ++step) {
    const std::optional<Vector3> heading = path.Heading(at);
    if (!heading) break;
    EXPECT_NEAR(heading->magnitude(), 1, 1e-4f);
    EXPECT_EQ(heading->y, 0);
    at += *heading * 0.5f;
    eastMost = std::max(eastMost, at.x);
    EXPECT_FALSE(std::abs(at.z) < 0.5f && at.x < 12) << "through the wall at " << at.x;
  }
  EXPECT_FALSE(path.Heading(at));
  EXPECT_LT(std::hypot(at.x - to.x, at.z - to.z), 2.0f);
  EXPECT_GT(eastMost, 12);

  path.Clear();
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(path.Heading(at));
}

}  // namespace
