/*
 * Checks where rays meet the colliders and which colliders a search by box visits. A table of
 * cases pairs a shape builder with a ray and the expected point and normal, and one parameterised
 * test runs each case in an engine of its own. Two further tests cover triggers, layer masks and
 * the look-up for several rays in one place. The ray tests never step the world, so a shape must
 * be found as soon as it has been built or changed. The look-up test runs frames, but also
 * searches before one has taken in a move.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "physics_helpers.h"

using engine::GameObject;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// The shapes the rays meet.
GameObject& SphereOf2(engine::Engine& e) {
  GameObject& o = e.CreateObject("Sphere");
  o.AddComponent<engine::SphereCollider>().SetRadius(2);
  return o;
}

// Radius 1, 4 long, along the axis (0 x, 1 y, 2 z).
GameObject& Capsule(engine::Engine& e, int axis, Vector3 scale = Vector3::one()) {
  GameObject& o = e.CreateObject("Capsule");
  o.transform().SetLocalScale(scale);
  auto& c = o.AddComponent<engine::CapsuleCollider>();
  // The height counts the round ends: 4 long with radius 1 leaves a straight part from -1 to 1 and
  // a half sphere around each of those points, reaching 2 from the centre.
  c.SetRadius(1);
  c.SetHeight(4);
  c.SetDirection(axis);
  return o;
}
// This wrapper and the two after it exist because RayCase::build is a pointer to a function that
// takes just the engine. The default argument of Capsule doesn't change its type, so Capsule
// itself wouldn't fit.
GameObject& CapsuleX(engine::Engine& e) {
  return Capsule(e, 0);
}
GameObject& CapsuleY(engine::Engine& e) {
  return Capsule(e, 1);
}
GameObject& FatCapsuleZ(engine::Engine& e) {
  // The scale across the axis widens the radius to 1 * 2 = 2, while the scale of 1 along z keeps
  // the height at 4.
  return Capsule(e, 2, {2, 2, 1});  // radius 2, still 4 long
}

GameObject& Box(engine::Engine& e) {
  return enginetest::MakeBox(e, "Box", {0, 0, 0}, {2, 2, 2});
}
GameObject& BoxTurned45(engine::Engine& e) {
  GameObject& o = Box(e);
  // Turned about the vertical, the box points an edge at a ray coming along x. That edge is √2,
  // about 1.414, from the centre.
  o.transform().SetRotation(Quaternion::Euler(0, 45, 0));
  return o;
}
// A 2 m box from y = 1 to 3: its centre is off its object, whose parent doubles it.
GameObject& BoxOffCentreUnderScaledParent(engine::Engine& e) {
  GameObject& parent = e.CreateObject("Parent");
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& o = e.scenes().GetActiveScene().CreateObject("Box", &parent.transform());
  // The centre is given in the object's own space, so the parent's scale moves it from y = 1 to y
  // = 2 as well as doubling the box.
  o.AddComponent<engine::BoxCollider>().SetCenter({0, 1, 0});
  return o;
}
// A roof on a car: the second collider of the car's body.
GameObject& RoofOfACar(engine::Engine& e) {
  GameObject& car = enginetest::MakeBox(e, "Car", {0, 0, 0}, {2, 1, 4}, true);
  car.GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject& roof = e.scenes().GetActiveScene().CreateObject("Roof", &car.transform());
  // Far enough along z to lie clear of the car, whose own box ends at z = 2. A ray down at z = 5
  // can meet only the roof, at 1 + 0.5 = 1.5.
  roof.transform().SetLocalPosition({0, 1, 5});
  roof.AddComponent<engine::BoxCollider>();
  // The roof is returned rather than the car: a hit must name the object that holds the collider,
  // not the one that holds the body.
  return roof;
}

// One shape, one ray, and where the ray must meet it (or not).
struct RayCase {
  const char* name;
  // Builds the shape in the engine it is given and returns the object whose collider the ray is
  // expected to meet.
  GameObject& (*build)(engine::Engine&);
  Vector3 origin, direction;
  std::optional<Vector3> point;  // empty: no hit
  // Not looked at when the case expects no hit, so such cases leave it zero.
  Vector3 normal;
  // Long enough for the cases that don't set it. SphereBeyondTheRay uses 7.9, just short of the 8
  // from x = -10 to the sphere's surface at x = -2.
  float maxDistance = 100;
};

class PhysicsRays : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRays, MeetTheShapeWhereItsSurfaceIs) {
  const RayCase& c = GetParam();
  engine::Engine engine;
  GameObject& target = c.build(engine);
  const std::optional<RaycastHit> hit =
      engine.Service<engine::PhysicsWorld>().Raycast(c.origin, c.direction, c.maxDistance);
  // Stops the test when one side has a hit and the other hasn't. Past this line both are empty or
  // both are set, so the single check of hit also covers the use of c.point.
  ASSERT_EQ(hit.has_value(), c.point.has_value());
  if (!hit) return;
  EXPECT_EQ(&hit->collider->gameObject(), &target);
  EXPECT_TRUE(engine::Approximately(hit->point, *c.point, 1e-3f))
      << hit->point.x << " " << hit->point.y << " " << hit->point.z;
  EXPECT_TRUE(engine::Approximately(hit->normal, c.normal, 1e-3f))
      << hit->normal.x << " " << hit->normal.y << " " << hit->normal.z;
  // The distance is measured from the ray's origin to the expected point, so it isn't derived from
  // the point the world returned.
  EXPECT_NEAR(hit->distance, (*c.point - c.origin).magnitude(), 1e-3f);
}

// Sine and cosine of 45 degrees, from which the slanted cases are worked out. A ray at height
// 1.414 meets the sphere of radius 2 at x = -√(4 - 2) = -1.414. The capsule's end is centred at y
// = 1, so at x = 0.707 its surface is at y = 1.707. The turned box has its edge at x = -1.414, and
// at z = 0.3 its face has receded to 0.3 - 1.414 = -1.114.
constexpr float kHalfRoot2 = 0.70710678f;
const Vector3 kDown{0, -1, 0};
const Vector3 kEast{1, 0, 0};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRays,
    ::testing::Values(
        RayCase{"SphereHeadOn", SphereOf2, {-10, 0, 0}, kEast, Vector3{-2, 0, 0}, {-1, 0, 0}},
        RayCase{"SphereSlantwise", SphereOf2, {-10, 2 * kHalfRoot2, 0}, kEast,
                Vector3{-2 * kHalfRoot2, 2 * kHalfRoot2, 0}, {-kHalfRoot2, kHalfRoot2, 0}},
        RayCase{"SphereMissedByAHair", SphereOf2, {-10, 2.01f, 0}, kEast, std::nullopt, {}},
        RayCase{"SphereBeyondTheRay", SphereOf2, {-10, 0, 0}, kEast, std::nullopt, {}, 7.9f},
        RayCase{"CapsuleSide", CapsuleY, {-10, 0.5f, 0}, kEast, Vector3{-1, 0.5f, 0}, {-1, 0, 0}},
        RayCase{"CapsuleEnd", CapsuleY, {0, 10, 0}, kDown, Vector3{0, 2, 0}, {0, 1, 0}},
        RayCase{"CapsuleEndOffItsAxis", CapsuleY, {kHalfRoot2, 10, 0}, kDown,
                Vector3{kHalfRoot2, 1 + kHalfRoot2, 0}, {kHalfRoot2, kHalfRoot2, 0}},
        RayCase{"CapsuleAlongXEnd", CapsuleX, {10, 0, 0}, {-1, 0, 0}, Vector3{2, 0, 0}, kEast},
        RayCase{"CapsuleAlongZScaledSide", FatCapsuleZ, {0, 10, 0}, kDown, Vector3{0, 2, 0},
                {0, 1, 0}},
        RayCase{"BoxTurned", BoxTurned45, {-10, 0, 0.3f}, kEast,
                Vector3{0.3f - 2 * kHalfRoot2, 0, 0.3f}, {-kHalfRoot2, 0, kHalfRoot2}},
        RayCase{"BoxOffCentreScaled", BoxOffCentreUnderScaledParent, {0, 10, 0}, kDown,
                Vector3{0, 3, 0}, {0, 1, 0}},
        RayCase{"StartingInsideABox", Box, {0, 0, 0}, kDown, std::nullopt, {}},
        RayCase{"StartingInsideACapsule", CapsuleY, {0, 1.5f, 0}, kDown, std::nullopt, {}},
        RayCase{"SecondColliderOfABody", RoofOfACar, {0, 10, 5}, kDown, Vector3{0, 1.5f, 5},
                {0, 1, 0}}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

TEST(PhysicsRays, SkipTriggersWhenToldAndFollowLayerChangesAtOnce) {
  engine::Engine engine;
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  engine.layers().Define(8, "Building");
  GameObject& ground = enginetest::MakeBox(engine, "Ground", {0, 0, 0}, {20, 1, 20});
  // The zone fills y = 2 to 4 above a ground whose top is at 0.5, so a ray from y = 10 reaches the
  // zone first unless something filters it out.
  GameObject& zone = enginetest::MakeBox(engine, "Zone", {0, 3, 0}, {4, 2, 4});
  zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  const Vector3 from{0, 10, 0};

  EXPECT_EQ(&world.Raycast(from, Vector3::down())->collider->gameObject(), &zone);
  // With triggers left out, the ray must go on through the zone to the ground instead of ending
  // with no hit.
  EXPECT_EQ(&world.Raycast(from, Vector3::down(), 100, engine::PhysicsWorld::kAllLayers, false)
                 ->collider->gameObject(),
            &ground);
  // A mask has one bit per layer. This one has them all set but bit 8.
  const uint32_t notBuildings = ~(1u << 8);
  // No step or frame runs between the layer change and the ray, so the new layer must count at
  // once.
  zone.SetLayer(8);
  EXPECT_EQ(&world.Raycast(from, Vector3::down(), 100, notBuildings)->collider->gameObject(),
            &ground);
  // Now both boxes are on the layer left out, and the same ray has nothing to meet.
  ground.SetLayer(8);
  EXPECT_FALSE(world.Raycast(from, Vector3::down(), 100, notBuildings));
}

// The broad look-up a caller makes before several rays in one place: everything a ray in the box
// could meet is visited, wherever the world keeps it (a resting group, a body's compound, an
// object moved since the last step), and nothing far from it.
TEST(PhysicsNear, VisitsWhatARayInTheBoxCouldMeet) {
  engine::Engine engine;
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  engine.layers().Define(8, "Building");
  for (int i = 0; i < 12; ++i)  // a street of resting buildings, kept in one group
    enginetest::MakeBox(engine, "House" + std::to_string(i), {10.0f * i, 5, 20}, {6, 10, 6})
        .SetLayer(8);
  // The car's box ends at z = 2 and at y = 1.5. The roof, at y = 2 and z = 6, belongs to the same
  // body but fills y = 1.5 to 2.5 and z = 5.5 to 6.5, so a search can cover one without the other.
  GameObject& car = enginetest::MakeBox(engine, "Car", {0, 1, 0}, {2, 1, 4}, true);
  car.GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject& roof = engine.scenes().GetActiveScene().CreateObject("Roof", &car.transform());
  roof.transform().SetLocalPosition({0, 1, 6});
  roof.AddComponent<engine::BoxCollider>();
  GameObject& zone = enginetest::MakeBox(engine, "Zone", {50, 1, 0}, {4, 2, 4});
  zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  GameObject& crate = enginetest::MakeBox(engine, "Crate", {-50, 1, 0}, {1, 1, 1});
  engine.Frame();

  auto near = [&](Vector3 min, Vector3 max, uint32_t mask = engine::PhysicsWorld::kAllLayers,
                  bool triggers = true) {
    // A set of names makes the comparison independent of the order of the visits. It also means
    // that a repeated visit to one object doesn't show here.
    std::set<std::string> names;
    world.ForEachColliderNear(min, max, mask, triggers, [&](engine::Collider& c) {
      names.insert(c.gameObject().name());
      // Returning true asks for the next collider, so the look-up runs to its end.
      return true;
    });
    return names;
  };
  using Names = std::set<std::string>;
  // House i is centred at x = 10i and 6 wide. House 3 fills 27 to 33 and house 4 starts at 37, so
  // the first box meets one house and the second, 34 to 36, falls in the gap.
  EXPECT_EQ(near({28, 0, 16}, {32, 2, 18}), Names{"House3"});
  EXPECT_EQ(near({34, 0, 16}, {36, 2, 18}), Names{}) << "between two houses";
  // The bounds of the whole body would also cover this box, but the car's own collider isn't near
  // it and must not be visited.
  EXPECT_EQ(near({-1, 1.6f, 5}, {1, 3, 7}), Names{"Roof"}) << "one collider of a body";
  EXPECT_EQ(near({-1, 0, -1}, {1, 3, 7}), (Names{"Car", "Roof"}));
  EXPECT_EQ(near({49, 0, -1}, {51, 2, 1}), Names{"Zone"});
  EXPECT_EQ(near({49, 0, -1}, {51, 2, 1}, engine::PhysicsWorld::kAllLayers, false), Names{});
  EXPECT_EQ(near({28, 0, 16}, {32, 2, 18}, ~(1u << 8)), Names{}) << "the houses' layer left out";

  // Moved since the last step: found where it is now, not where the step left it.
  crate.transform().SetPosition({30, 1, 0});
  // Searched before any frame has run, then again after one: the answer must be the same from
  // either state of the world.
  EXPECT_EQ(near({29, 0, -1}, {31, 2, 1}), Names{"Crate"});
  EXPECT_EQ(near({-51, 0, -1}, {-49, 2, 1}), Names{});
  engine.Frame();
  EXPECT_EQ(near({29, 0, -1}, {31, 2, 1}), Names{"Crate"});

  int visited = 0;
  // The box covers all 16 colliders of the scene. The visitor returns true at the first (1 < 2)
  // and false at the second (2 < 2 fails), so a look-up that ignored the answer would count
  // further.
  world.ForEachColliderNear({-100, -100, -100}, {200, 100, 100}, engine::PhysicsWorld::kAllLayers,
                            true, [&](engine::Collider&) { return ++visited < 2; });
  EXPECT_EQ(visited, 2) << "the visitor stops the look-up";
}

}  // namespace
