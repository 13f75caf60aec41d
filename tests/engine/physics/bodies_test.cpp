/*
 * Runs small scenes of boxes, spheres and capsules through the physics world and compares the
 * outcome with figures worked out by hand. Most tests build objects, set up their bodies, advance
 * the engine and then read back the transform or the velocity; the ray cast test queries the world
 * without advancing it. Parameterised tests build an engine of their own for each case and the
 * others get a fresh one from the fixture, so no bodies carry over between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "physics_helpers.h"

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using enginetest::MakeBox;

namespace {

class PhysicsBodies : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
};

struct FallCase {
  const char* name;
  Vector3 gravity;
  bool useGravity;
};

class PhysicsFalling : public ::testing::TestWithParam<FallCase> {};

TEST_P(PhysicsFalling, BodyFollowsGravityAndItsTransformFollowsTheBody) {
  const FallCase& c = GetParam();
  engine::Engine engine;
  engine.Service<engine::PhysicsWorld>().SetGravity(c.gravity);
  GameObject& o = MakeBox(engine, "Crate", {0, 100, 0}, {1, 1, 1}, true);
  Rigidbody& rb = *o.GetComponent<Rigidbody>();
  rb.SetUseGravity(c.useGravity);
  rb.SetAngularDrag(0);
  engine.AdvanceSeconds(1.0);

  const Vector3 g = c.useGravity ? c.gravity : Vector3::zero();
  // The distance is g * t * t / 2, so default gravity gives 100 - 9.81 / 2 = 95.095. Moving in
  // steps of 0.02 s can add about 9.81 * 0.02 / 2 = 0.1 to the fall, which the tolerance of 0.15
  // lets through.
  const Vector3 expected = Vector3{0, 100, 0} + g * 0.5f;  // after one second
  EXPECT_TRUE(engine::Approximately(o.transform().position(), expected, 0.15f))
      << o.transform().position().y;
  EXPECT_TRUE(engine::Approximately(rb.velocity(), g, 0.05f)) << rb.velocity().y;
  EXPECT_TRUE(engine::Approximately(o.transform().eulerAngles(), Vector3::zero(), 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsFalling,
                         ::testing::Values(FallCase{"DefaultGravity", {0, -9.81f, 0}, true},
                                           FallCase{"GameGravity", {0, -9.8f, 0}, true},
                                           FallCase{"Sideways", {3, 0, 0}, true},
                                           FallCase{"GravityOff", {0, -9.81f, 0}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ShapeCase {
  const char* name;
  std::function<void(GameObject&)> add;
  float restHeight;  // of the object's origin, on ground whose top is at 0
};

class PhysicsShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PhysicsShapes, BodiesComeToRestOnTheGroundAtTheirSize) {
  const ShapeCase& c = GetParam();
  engine::Engine engine;
  MakeBox(engine, "Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& o = engine.CreateObject("Body");
  o.transform().SetPosition({0, 4, 0});
  c.add(o);
  o.AddComponent<Rigidbody>();
  // The longest fall is that of OffCentreBox, 4.5 from start to rest. At 9.81 it lasts sqrt(2 *
  // 4.5 / 9.81), about 0.96 s, which leaves a second to settle.
  engine.AdvanceSeconds(2);
  EXPECT_NEAR(o.transform().position().y, c.restHeight, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsShapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [](GameObject& o) {
                    o.AddComponent<engine::BoxCollider>().SetSize({1, 2, 1});
                  },
                  1.0f},
        ShapeCase{"ScaledBox",
                  [](GameObject& o) {
                    // The collider keeps its default size of 1, so the scale alone makes it 2 high
                    // and puts the resting origin at 1.
                    o.transform().SetLocalScale({2, 2, 2});
                    o.AddComponent<engine::BoxCollider>();
                  },
                  1.0f},
        ShapeCase{"OffCentreBox",
                  [](GameObject& o) {
                    // The box reaches from 0.5 to 1.5 above the origin, so with its underside at 0
                    // the origin lies below the ground's top, at -0.5.
                    o.AddComponent<engine::BoxCollider>().SetCenter({0, 1, 0});
                  },
                  -0.5f},
        ShapeCase{"Sphere",
                  [](GameObject& o) { o.AddComponent<engine::SphereCollider>().SetRadius(0.7f); },
                  0.7f},
        ShapeCase{"UprightCapsule",
                  [](GameObject& o) { o.AddComponent<engine::CapsuleCollider>().SetHeight(3); },
                  1.5f},
        ShapeCase{"LyingCapsule",
                  [](GameObject& o) {
                    // Direction 0 lays the capsule along x, so it rests on its radius of 0.5. For
                    // the upright one half the height counts, rounded ends included: 3 / 2 = 1.5.
                    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
                    capsule.SetHeight(3);
                    capsule.SetDirection(0);
                  },
                  0.5f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsBodies, KinematicBodyIsHeldWhereItsTransformPutsIt) {
  GameObject& o = MakeBox(engine, "Scene", {0, 50, 0}, {1, 1, 1}, true);
  Rigidbody& rb = *o.GetComponent<Rigidbody>();
  engine.AdvanceSeconds(0.5);
  ASSERT_LT(o.transform().position().y, 49.0f) << "falls while dynamic";

  rb.SetIsKinematic(true);
  const float heldAt = o.transform().position().y;
  engine.AdvanceSeconds(1.0);
  EXPECT_NEAR(o.transform().position().y, heldAt, 1e-4f);

  o.transform().SetPosition({5, 20, 0});
  engine.AdvanceSeconds(0.5);
  EXPECT_TRUE(engine::Approximately(o.transform().position(), {5, 20, 0}));

  // A dynamic crate dropped onto it comes to rest on top.
  GameObject& crate = MakeBox(engine, "Crate", {5, 22, 0}, {1, 1, 1}, true);
  engine.AdvanceSeconds(2.0);
  // The held box's top is at 20.5 and the crate's centre 0.5 above that. The check after this one
  // shows that the landing did not push the kinematic body.
  EXPECT_NEAR(crate.transform().position().y, 21.0f, 0.05f);
  EXPECT_TRUE(engine::Approximately(o.transform().position(), {5, 20, 0}));
}

TEST_F(PhysicsBodies, BodiesOfOneGroupPassThroughEachOtherAndMeetTheRest) {
  MakeBox(engine, "Ground", {0, -0.5f, 0}, {20, 1, 20});
  // Each pair drops its upper box onto the lower one resting on the ground.
  struct Drop {
    int lowerGroup, upperGroup;
    float upperRestsAt;
  };
  // Sharing group 0 does not let bodies through, so 0 acts as no group, while sharing 3 does. An
  // upper box that is stopped rests at 0.5 + 1 = 1.5; one that passes through ends on the ground
  // at 0.5, in the same place as the lower box.
  const Drop drops[] = {{0, 0, 1.5f}, {1, 2, 1.5f}, {3, 3, 0.5f}};
  std::vector<GameObject*> uppers;
  float x = -6;
  for (const Drop& d : drops) {
    GameObject& lower = MakeBox(engine, "Lower", {x, 0.5f, 0}, {1, 1, 1}, true);
    GameObject& upper = MakeBox(engine, "Upper", {x, 3, 0}, {1, 1, 1}, true);
    lower.GetComponent<Rigidbody>()->SetCollisionGroup(d.lowerGroup);
    upper.GetComponent<Rigidbody>()->SetCollisionGroup(d.upperGroup);
    uppers.push_back(&upper);
    x += 6;
  }
  engine.AdvanceSeconds(2.5);
  for (size_t i = 0; i < uppers.size(); ++i)
    EXPECT_NEAR(uppers[i]->transform().position().y, drops[i].upperRestsAt, 0.1f) << i;
}

TEST_F(PhysicsBodies, ASleptBodyStaysUntilSomethingTouchesIt) {
  GameObject& o = MakeBox(engine, "Crate", {0, 50, 0}, {1, 1, 1}, true);
  Rigidbody& rb = *o.GetComponent<Rigidbody>();
  engine.AdvanceSeconds(0.5);
  rb.Sleep();
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_TRUE(engine::Approximately(rb.velocity(), Vector3::zero()));
  const float sleptAt = o.transform().position().y;
  engine.AdvanceSeconds(1.0);
  EXPECT_NEAR(o.transform().position().y, sleptAt, 1e-4f) << "asleep in the air";
  // A box dropped on it wakes it, and both fall.
  MakeBox(engine, "Stone", {0, sleptAt + 1.5f, 0}, {1, 1, 1}, true);
  // The gap between the two boxes is 1.5 - 1 = 0.5, which the stone falls in about 0.3 s. The rest
  // of the second is enough for the woken crate to drop by more than 1.
  engine.AdvanceSeconds(1.0);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_LT(o.transform().position().y, sleptAt - 1);
  // Kinematic bodies are moved by their transforms and do not sleep.
  rb.SetIsKinematic(true);
  engine.AdvanceSeconds(0.1);
  rb.Sleep();
  EXPECT_FALSE(rb.IsSleeping());
}

// Pushes its body every physics step.
class Pusher : public engine::Behaviour {
  SB_COMPONENT(Pusher, engine::Behaviour)
 public:
  Vector3 force;
  ForceMode mode = ForceMode::Force;
  void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force, mode); }
};
SB_DEFINE_COMPONENT(Pusher);

struct ForceCase {
  const char* name;
  ForceMode mode;
  bool everyStep;            // continuous (each FixedUpdate for a second) or once
  Vector3 expectedVelocity;  // of a 2 kg body pushed with (4, 0, 0)
};

class PhysicsForces : public ::testing::TestWithParam<ForceCase> {};

TEST_P(PhysicsForces, ChangeVelocityByModeAndMass) {
  const ForceCase& c = GetParam();
  engine::Engine engine;
  GameObject& o = MakeBox(engine, "Body", {0, 0, 0}, {1, 1, 1}, true);
  Rigidbody& rb = *o.GetComponent<Rigidbody>();
  rb.SetMass(2);
  rb.SetUseGravity(false);
  if (c.everyStep) {
    auto& p = o.AddComponent<Pusher>();
    p.force = {4, 0, 0};
    p.mode = c.mode;
  } else {
    rb.AddForce({4, 0, 0}, c.mode);
  }
  engine.AdvanceSeconds(1.0);
  EXPECT_TRUE(engine::Approximately(rb.velocity(), c.expectedVelocity, 0.02f)) << rb.velocity().x;
}

// Over a second, a force of 4 on 2 kg gives 4 / 2 = 2, while Acceleration and VelocityChange leave
// mass out and give 4. An impulse is divided by mass but not spread over time, so one call gives
// 2. A force applied once lasts a single step of 0.02 s: 4 / 2 * 0.02 = 0.04.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsForces,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, true, {2, 0, 0}},
                      ForceCase{"Acceleration", ForceMode::Acceleration, true, {4, 0, 0}},
                      ForceCase{"Impulse", ForceMode::Impulse, false, {2, 0, 0}},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, {4, 0, 0}},
                      ForceCase{"ForceOnceIsOneStep", ForceMode::Force, false, {0.04f, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsBodies, TorqueTurnsTheBodyUnlessRotationIsFrozen) {
  for (bool frozen : {false, true}) {
    // Both wheels share one world and the first is still there in the second pass, so the frozen
    // one stands 10 away.
    GameObject& o = MakeBox(engine, "Wheel", {frozen ? 10.0f : 0.0f, 0, 0}, {1, 1, 1}, true);
    Rigidbody& rb = *o.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetFreezeRotation(frozen);
    rb.AddTorque({0, 1, 0}, ForceMode::Impulse);
    engine.AdvanceSeconds(0.5);
    if (frozen) {
      EXPECT_TRUE(engine::Approximately(rb.angularVelocity(), Vector3::zero()));
      EXPECT_NEAR(o.transform().eulerAngles().y, 0, 1e-3f);
    } else {
      EXPECT_GT(rb.angularVelocity().y, 0.5f);
      EXPECT_NEAR(rb.angularVelocity().x, 0, 1e-4f);
      EXPECT_GT(o.transform().eulerAngles().y, 5.0f);
    }
  }
}

TEST_F(PhysicsBodies, BodySpinsAboutItsCentreOfMass) {
  GameObject& o = MakeBox(engine, "Car", {0, 0, 0}, {1, 1, 1}, true);
  o.GetComponent<engine::BoxCollider>()->SetCenter({0, 0.5f, 0});
  Rigidbody& rb = *o.GetComponent<Rigidbody>();
  EXPECT_TRUE(engine::Approximately(rb.centerOfMass(), {0, 0.5f, 0})) << "from the colliders";

  rb.SetCenterOfMass({1, 0, 0});
  EXPECT_TRUE(engine::Approximately(rb.centerOfMass(), {1, 0, 0}));
  rb.SetUseGravity(false);
  rb.SetAngularDrag(0);
  rb.SetAngularVelocity({0, std::numbers::pi_v<float>, 0});  // half a turn a second
  engine.AdvanceSeconds(1.0);
  // Half a turn about (1, 0, 0) swings the origin from 1 on one side of that point to 1 on the
  // other, at (2, 0, 0); a spin about the origin would leave it at 0. Drag is off because a slowed
  // spin would stop short of the half turn.
  EXPECT_TRUE(engine::Approximately(o.transform().position(), {2, 0, 0}, 0.02f))
      << o.transform().position().x << " " << o.transform().position().z;
}

TEST_F(PhysicsBodies, RaycastFindsTheNearestColliderInTheMask) {
  engine.layers().Define(8, "Building");
  GameObject& ground = MakeBox(engine, "Ground", {0, 0, 0}, {20, 1, 20});
  GameObject& roof = MakeBox(engine, "Roof", {0, 5, 0}, {2, 1, 2});
  roof.SetLayer(8);

  // No time has passed since the boxes were made and the layer was set, so the query must pick up
  // both without a physics step. The roof's top is at 5.5, hence 20 - 5.5 = 14.5.
  auto hit = world.Raycast({0, 20, 0}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &roof);
  EXPECT_NEAR(hit->distance, 14.5f, 1e-3f);
  EXPECT_TRUE(engine::Approximately(hit->normal, Vector3::up(), 1e-3f));

  // The mask has one bit per layer. Inverting 1 << 8 leaves out layer 8 alone, so the ray goes
  // through the roof to the ground's top at 0.5.
  hit = world.Raycast({0, 20, 0}, Vector3::down(), 100, ~(1u << 8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &ground);
  EXPECT_TRUE(engine::Approximately(hit->point, {0, 0.5f, 0}, 1e-3f));
  EXPECT_FALSE(world.Raycast({0, 20, 0}, Vector3::up()));
}

}  // namespace
