/*
 * Tests which collision and trigger entry calls reach behaviours when colliders meet, and what
 * those calls carry. Most tests put a `ContactLog` on each side, advance simulated time and then
 * compare what the two logs hold. The cases vary how a side moves, whether it is a trigger, which
 * layers ignore each other, and what is inactive or disabled. The last test advances no time and
 * hands entries straight to the physics world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_helpers.h"

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using enginetest::ContactLog;
using enginetest::MakeBox;

namespace {

// Moves its object by its transform every frame (a kinematic or static mover).
class Slide : public engine::Behaviour {
  SB_COMPONENT(Slide, engine::Behaviour)
 public:
  Vector3 velocity;
  // Scaling by the frame's duration keeps the speed the same at any frame rate. The object is
  // moved through its transform, without giving a body a velocity.
  void Update() override { transform().Translate(velocity * Time().deltaTime()); }
};
SB_DEFINE_COMPONENT(Slide);

struct HitCase {
  const char* name;
  Vector3 start, velocity;
  bool gravity;
  Vector3 normalOnMover;  // first contact normal as the moving box sees it
  float faceCoordinate;   // where the wall's face lies along the normal's axis
};

class PhysicsHits : public ::testing::TestWithParam<HitCase> {};

// A 1 m box thrown at a static slab centred on the origin (1 thick, 8 wide).
TEST_P(PhysicsHits, ContactPointsAndNormalsReachBothObjectsOnce) {
  const HitCase& c = GetParam();
  engine::Engine engine;
  const Vector3 n = c.normalOnMover;
  // Subtracts 7 along the normal's axis only, so n = (-1, 0, 0) gives a slab of (1, 8, 8). The
  // face that is hit is thus always 0.5 from the origin.
  const Vector3 slabSize =
      Vector3{8, 8, 8} - Vector3{std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)} * 7;
  GameObject& wall = MakeBox(engine, "Wall", {0, 0, 0}, slabSize);
  GameObject& box = MakeBox(engine, "Box", c.start, {1, 1, 1}, true);
  auto& wallLog = wall.AddComponent<ContactLog>();
  auto& boxLog = box.AddComponent<ContactLog>();
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.SetUseGravity(c.gravity);
  rb.SetVelocity(c.velocity);
  // The boxes touch after 0.4 to 0.65 s: the first covers 2 m at 5 m/s, for example. The remaining
  // time gives a lasting contact the chance to be reported again, which must not happen.
  engine.AdvanceSeconds(1.5);

  ASSERT_EQ(boxLog.collisions.size(), 1u) << "one entry, not one per step";
  ASSERT_EQ(wallLog.collisions.size(), 1u);
  const engine::Collision& onBox = boxLog.collisions[0];
  EXPECT_EQ(onBox.collider.get(), wall.GetComponent<Collider>());
  EXPECT_EQ(onBox.gameObject.get(), &wall);
  ASSERT_FALSE(onBox.contacts.empty());
  const engine::ContactPoint& first = onBox.contacts[0];
  EXPECT_TRUE(engine::Approximately(first.normal, n, 1e-3f))
      << first.normal.x << " " << first.normal.y << " " << first.normal.z;
  // The dot product with the unit normal is the point's coordinate along that axis, which should
  // match the slab's face at 0.5.
  EXPECT_NEAR(Vector3::Dot(first.point, n), c.faceCoordinate, 0.06f);
  // Removing the part along the normal leaves only the offset within the face. A corner of the 1 m
  // box is about 0.707 from its centre, so 0.75 admits contact at a corner but not far outside the
  // box.
  EXPECT_LE(Vector3::Distance(first.point - n * Vector3::Dot(first.point, n),
                              c.start - n * Vector3::Dot(c.start, n)),
            0.75f)
      << "on the face, within the box's footprint";

  const engine::Collision& onWall = wallLog.collisions[0];
  EXPECT_EQ(onWall.collider.get(), box.GetComponent<Collider>());
  EXPECT_EQ(onWall.gameObject.get(), &box);
  ASSERT_EQ(onWall.contacts.size(), onBox.contacts.size());
  // Each side sees the normal from its own point of view, so the wall gets the opposite direction
  // for the same contact.
  EXPECT_TRUE(engine::Approximately(onWall.contacts[0].normal, -n, 1e-3f));
  // Resting against the face puts the box's centre 0.5 + 0.5 = 1 from the origin, on the side it
  // came from. Passing through would make this negative.
  EXPECT_GT(Vector3::Dot(box.transform().position(), n), 0.9f) << "stopped by the wall";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsHits,
    ::testing::Values(HitCase{"BoxHitsWall", {-3, 0, 0}, {5, 0, 0}, false, {-1, 0, 0}, 0.5f},
                      HitCase{"BoxFallsOnGround", {0, 3, 0}, {0, 0, 0}, true, {0, 1, 0}, 0.5f},
                      HitCase{
                          "BoxHitsWallSideOn", {0.2f, 0, 4}, {0, 0, -6}, false, {0, 0, 1}, 0.5f}),
    [](const auto& p) { return std::string(p.param.name); });

// Who gets entry calls, by the kind of each side: A moves into B (a static box at the origin).
enum class Kind { Dynamic, Kinematic, Static };

struct PairCase {
  const char* name;
  Kind a;
  bool aTrigger;
  Kind b;
  bool bTrigger;
  bool ignoreLayers;
  size_t collisions, triggers;  // entries seen on each side
};

class PhysicsPairs : public ::testing::TestWithParam<PairCase> {};

// Builds one side of a pair. A static object gets a collider but no `Rigidbody`, so the body
// settings below are skipped for it.
GameObject& MakeSide(engine::Engine& engine, const char* name, Vector3 at, Kind kind,
                     bool trigger) {
  GameObject& o = MakeBox(engine, name, at, {1, 1, 1}, kind != Kind::Static);
  o.GetComponent<Collider>()->SetIsTrigger(trigger);
  if (auto* rb = o.GetComponent<Rigidbody>()) {
    // Without gravity both sides stay at the height of their start, and only the motion set by the
    // test can bring them together.
    rb->SetUseGravity(false);
    rb->SetIsKinematic(kind == Kind::Kinematic);
  }
  return o;
}

TEST_P(PhysicsPairs, EntryCallsFollowTheBodyRulesAndTheLayerMatrix) {
  const PairCase& c = GetParam();
  engine::Engine engine;
  // The layers are given their names before `IgnoreLayerCollision` looks them up, and the numbers
  // match those assigned to A and B below.
  engine.layers().Define(8, "Building");
  engine.layers().Define(9, "PoliceCar");
  GameObject& a = MakeSide(engine, "A", {-3, 0, 0}, c.a, c.aTrigger);
  GameObject& b = MakeSide(engine, "B", {0, 0, 0}, c.b, c.bTrigger);
  a.SetLayer(9);
  b.SetLayer(8);
  if (c.ignoreLayers)
    engine.Service<engine::PhysicsWorld>().IgnoreLayerCollision("Building", "PoliceCar");
  // A dynamic body is driven by its velocity, whereas a kinematic or static object has to be
  // carried by its transform.
  if (c.a == Kind::Dynamic)
    a.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
  else
    a.AddComponent<Slide>().velocity = {5, 0, 0};
  auto& logA = a.AddComponent<ContactLog>();
  auto& logB = b.AddComponent<ContactLog>();
  // A starts 2 m short of touching B and moves at 5 m/s, so they meet after 0.4 s. A mover that
  // nothing stops ends at x = 2, clear of B on the far side.
  engine.AdvanceSeconds(1.0);

  EXPECT_EQ(logA.collisions.size(), c.collisions);
  EXPECT_EQ(logB.collisions.size(), c.collisions);
  EXPECT_EQ(logA.triggers.size(), c.triggers);
  EXPECT_EQ(logB.triggers.size(), c.triggers);
  // Each log names the other object. The guard keeps the test from indexing an empty log in the
  // silent cases.
  if (c.triggers) {
    EXPECT_EQ(logA.triggers[0], "B");
    EXPECT_EQ(logB.triggers[0], "A");
  }
}

// Among these pairs, solid contact is reported only when one side is dynamic, and a trigger only
// when one side has a body, kinematic or not. Ignoring the layers silences both kinds of call.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsPairs,
    ::testing::Values(
        PairCase{"DynamicHitsStatic", Kind::Dynamic, false, Kind::Static, false, false, 1, 0},
        PairCase{"IgnoredLayersPassThrough", Kind::Dynamic, false, Kind::Static, false, true, 0, 0},
        PairCase{"KinematicIntoStaticIsSilent", Kind::Kinematic, false, Kind::Static, false, false,
                 0, 0},
        PairCase{"KinematicIntoDynamic", Kind::Kinematic, false, Kind::Dynamic, false, false, 1, 0},
        PairCase{"KinematicTriggerIntoStatic", Kind::Kinematic, true, Kind::Static, false, false, 0,
                 1},
        PairCase{"DynamicThroughStaticTrigger", Kind::Dynamic, false, Kind::Static, true, false, 0,
                 1},
        PairCase{"IgnoredLayersNoTrigger", Kind::Kinematic, true, Kind::Static, false, true, 0, 0},
        PairCase{"StaticTriggerIntoStaticIsSilent", Kind::Static, true, Kind::Static, false, false,
                 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PhysicsTriggers, GrowingSphereCatchesWhatItReaches) {
  engine::Engine engine;
  GameObject& blast = engine.CreateObject("Blast");
  auto& sphere = blast.AddComponent<engine::SphereCollider>();
  sphere.SetIsTrigger(true);
  sphere.SetRadius(1);
  GameObject& car = MakeBox(engine, "Car", {4, 0, 0}, {1, 1, 1}, true);
  // The car's kinematic body is the only one in this scene. The sphere has none, and a trigger
  // between two static objects would report nothing.
  car.GetComponent<Rigidbody>()->SetIsKinematic(true);
  auto& log = blast.AddComponent<ContactLog>();
  engine.AdvanceSeconds(0.5);
  // The car's near face is at x = 3.5, well outside the radius of 1.
  EXPECT_TRUE(log.triggers.empty());

  // With a radius of 4 the sphere reaches past 3.5 although neither object moves, so the entry
  // depends on the new size reaching the simulation.
  sphere.SetRadius(4);
  engine.AdvanceSeconds(0.5);
  EXPECT_EQ(log.triggers, std::vector<std::string>{"Car"});
}

// What stops calls: A (dynamic) falls onto B (static ground) after the change is made.
struct SilenceCase {
  const char* name;
  std::function<void(GameObject& a, GameObject& b)> change;
  size_t callsOnA, callsOnB;
};

class PhysicsSilence : public ::testing::TestWithParam<SilenceCase> {};

// Deactivates another object when it is hit.
class Deactivator : public engine::Behaviour {
  SB_COMPONENT(Deactivator, engine::Behaviour)
 public:
  engine::Ref<GameObject> target;
  // Acts during the delivery of the collision itself, so the other side may be switched off before
  // its own call is due.
  void OnCollisionEnter(const engine::Collision&) override { target->SetActive(false); }
};
SB_DEFINE_COMPONENT(Deactivator);

TEST_P(PhysicsSilence, NoCallsForInactiveObjectsOrDisabledColliders) {
  const SilenceCase& c = GetParam();
  engine::Engine engine;
  GameObject& b = MakeBox(engine, "Ground", {0, 0, 0}, {10, 1, 10});
  GameObject& a = MakeBox(engine, "Crate", {0, 2, 0}, {1, 1, 1}, true);
  auto& logA = a.AddComponent<ContactLog>();
  auto& logB = b.AddComponent<ContactLog>();
  // The change is made before the first step, when the objects are still apart, so no contact
  // exists yet that it could interrupt.
  c.change(a, b);
  // The crate has a gap of 1 m to fall, which takes about 0.45 s, so a contact that is going to
  // happen does so within the second.
  engine.AdvanceSeconds(1.0);
  EXPECT_EQ(logA.collisions.size(), c.callsOnA);
  EXPECT_EQ(logB.collisions.size(), c.callsOnB);
}

// Disabling the listening behaviour does not silence it, while disabling the collider or
// deactivating either object silences both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSilence,
    ::testing::Values(
        SilenceCase{"Nothing", [](GameObject&, GameObject&) {}, 1, 1},
        SilenceCase{"GroundInactive", [](GameObject&, GameObject& b) { b.SetActive(false); }, 0, 0},
        SilenceCase{
            "GroundColliderDisabled",
            [](GameObject&, GameObject& b) { b.GetComponent<BoxCollider>()->SetEnabled(false); }, 0,
            0},
        SilenceCase{
            "DisabledBehaviourStillHears",
            [](GameObject& a, GameObject&) { a.GetComponent<ContactLog>()->SetEnabled(false); }, 1,
            1},
        SilenceCase{"CrateInactive", [](GameObject& a, GameObject&) { a.SetActive(false); }, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PhysicsSilence, AnObjectDeactivatedByTheOtherSidesCallHearsNothing) {
  engine::Engine engine;
  GameObject& ground = MakeBox(engine, "Ground", {0, 0, 0}, {10, 1, 10});
  GameObject& crate = MakeBox(engine, "Crate", {0, 2, 0}, {1, 1, 1}, true);
  // Whichever side hears first switches the other off.
  ground.AddComponent<Deactivator>().target = crate;
  // With a `Deactivator` on each object the test does not depend on which side is told first.
  crate.AddComponent<Deactivator>().target = ground;
  auto& logGround = ground.AddComponent<ContactLog>();
  auto& logCrate = crate.AddComponent<ContactLog>();
  engine.AdvanceSeconds(1.0);
  // The side told first logs its hit and switches the other off before that one hears. Which side
  // it is stays open, so only the sum is checked.
  EXPECT_EQ(logGround.collisions.size() + logCrate.collisions.size(), 1u);
}

// Entries are delivered by hand to a target object together with the other side's collider. The
// boxes are apart, with the building ending at x = 2 and the fist starting at 4.5, and no time is
// advanced, so the simulation adds no entries of its own.
TEST(PhysicsDirectEntries, ReachTheTargetAndMirrorToTheOtherSide) {
  engine::Engine engine;
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  GameObject& building = MakeBox(engine, "Building", {0, 0, 0}, {4, 10, 4});
  GameObject& fist = MakeBox(engine, "Fist", {5, 0, 0}, {1, 1, 1});
  GameObject& bare = engine.CreateObject("Bare");
  auto& logBuilding = building.AddComponent<ContactLog>();
  auto& logFist = fist.AddComponent<ContactLog>();
  auto& logBare = bare.AddComponent<ContactLog>();
  Collider& fistCollider = *fist.GetComponent<Collider>();

  world.DeliverTriggerEnter(building, fistCollider);
  EXPECT_EQ(logBuilding.triggers, std::vector<std::string>{"Fist"});
  EXPECT_EQ(logFist.triggers, std::vector<std::string>{"Building"});

  // The contact is given as the target sees it. The fist receives the same entry with its normal
  // turned round, from (1, 0, 0) to (-1, 0, 0).
  world.DeliverCollisionEnter(building, fistCollider, {{{2, 0, 0}, {1, 0, 0}}});
  ASSERT_EQ(logBuilding.collisions.size(), 1u);
  EXPECT_TRUE(engine::Approximately(logBuilding.collisions[0].contacts[0].normal, {1, 0, 0}));
  ASSERT_EQ(logFist.collisions.size(), 1u);
  EXPECT_TRUE(engine::Approximately(logFist.collisions[0].contacts[0].normal, {-1, 0, 0}));
  EXPECT_EQ(logFist.collisions[0].gameObject.get(), &building);

  // `bare` has no collider that could be passed on to the fist, so the mirrored call is left out
  // and the fist's log stays at one entry.
  world.DeliverTriggerEnter(bare, fistCollider);
  EXPECT_EQ(logBare.triggers.size(), 1u) << "a target without a collider still hears";
  EXPECT_EQ(logFist.triggers.size(), 1u);

  // An inactive target is skipped even for a direct delivery, so its count stays at the one entry
  // from before.
  building.SetActive(false);
  world.DeliverTriggerEnter(building, fistCollider);
  EXPECT_EQ(logBuilding.triggers.size(), 1u);
}

}  // namespace
