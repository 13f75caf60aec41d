/*
 * Checks which colliders and bodies the physics world holds while objects are copied, destroyed,
 * switched off, unloaded or changed. The tests share a fixture that gives each of them a fresh
 * engine and its world. They change an object, let the engine run a frame or some seconds where
 * the change needs it, then compare the world's counts, the resting heights and what a ContactLog
 * recorded. Heights show what a count can't: that no leftover shape holds a falling box up, or
 * that a remaining one still does.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "physics_helpers.h"

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;
using enginetest::ContactLog;
using enginetest::MakeBox;

namespace {

class PhysicsMembership : public ::testing::Test {
 protected:
  engine::Engine engine;
  // Must stay declared after the engine: members are initialised in order of declaration, and this
  // reference is taken from the engine.
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
};

TEST_F(PhysicsMembership, CopiesEnterAtOnceAndDestroyedObjectsLeave) {
  GameObject& ground = MakeBox(engine, "Ground", {0, 0, 0}, {20, 1, 20});
  auto& groundLog = ground.AddComponent<ContactLog>();
  // Built in the templates scene with a body, so the counts below would be 2 and 1 if templates
  // took part in the simulation.
  GameObject& crate = MakeBox(engine.scenes().templates(), "Crate", {0, 0, 0}, {1, 1, 1}, true);
  EXPECT_EQ(world.colliderCount(), 1) << "templates are not in the world";
  EXPECT_EQ(world.bodyCount(), 0);

  // Held through a Ref because the object is destroyed further down: the Ref can then be tested
  // and turns false, where a plain reference would dangle.
  Ref<GameObject> copy(engine.Instantiate(crate, {0, 3, 0}, engine::Quaternion::identity()));
  EXPECT_EQ(world.colliderCount(), 2);
  EXPECT_EQ(world.bodyCount(), 1);
  engine.AdvanceSeconds(1.0);
  // The ground's top is at 0.5 and the crate is 1 high, so its centre rests at 0.5 + 0.5 = 1.
  EXPECT_NEAR(copy->transform().position().y, 1.0f, 0.05f) << "the copy fell onto the ground";
  ASSERT_EQ(groundLog.collisions.size(), 1u);
  EXPECT_EQ(groundLog.collisions[0].gameObject.get(), copy.get());

  engine.Destroy(*copy);
  // Destruction is checked after a frame has run, not straight after the Destroy call.
  engine.Frame();
  EXPECT_FALSE(copy);
  EXPECT_EQ(world.colliderCount(), 1);
  EXPECT_EQ(world.bodyCount(), 0);
  // Something dropped where the copy lay lands on the ground, not on a leftover.
  GameObject& next = MakeBox(engine, "Next", {0, 3, 0}, {1, 1, 1}, true);
  engine.AdvanceSeconds(1.0);
  EXPECT_NEAR(next.transform().position().y, 1.0f, 0.05f);
}

TEST_F(PhysicsMembership, DeactivatedObjectsLeaveAndComeBack) {
  GameObject& ground = MakeBox(engine, "Ground", {0, 0, 0}, {20, 1, 20});
  GameObject& parent = engine.CreateObject("Parent");
  GameObject& car = MakeBox(engine, "Car", {0, 3, 0}, {1, 1, 1}, true);
  car.transform().SetParent(&parent.transform());
  auto& log = car.AddComponent<ContactLog>();

  // Only the parent is switched off. The car's collider and body must leave with it, which leaves
  // the ground as the one collider, and the counts are read without a frame in between.
  parent.SetActive(false);
  EXPECT_EQ(world.colliderCount(), 1);
  EXPECT_EQ(world.bodyCount(), 0);
  engine.AdvanceSeconds(1.0);
  EXPECT_NEAR(car.transform().position().y, 3.0f, 1e-5f) << "no simulation while inactive";

  parent.SetActive(true);
  EXPECT_EQ(world.colliderCount(), 2);
  EXPECT_EQ(world.bodyCount(), 1);
  // The car starts again from y = 3, where it was held while inactive, and comes to rest on the
  // ground at y = 1.
  engine.AdvanceSeconds(1.0);
  EXPECT_NEAR(car.transform().position().y, 1.0f, 0.05f);
  ASSERT_EQ(log.collisions.size(), 1u);
  EXPECT_EQ(log.collisions[0].gameObject.get(), &ground);
}

TEST_F(PhysicsMembership, CollidersJoinTheirBodyInWhateverOrderTheyArrive) {
  // The two passes differ in which component is added first. Their objects stand 10 apart in x so
  // that they can't touch while both move along z.
  for (bool colliderFirst : {true, false}) {
    GameObject& o = engine.CreateObject(colliderFirst ? "ColliderFirst" : "BodyFirst");
    o.transform().SetPosition({colliderFirst ? 0.0f : 10.0f, 0, 0});
    if (colliderFirst) o.AddComponent<engine::BoxCollider>();
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    if (!colliderFirst) o.AddComponent<engine::BoxCollider>();
    // A child collider is part of the same body.
    GameObject& bumper = engine.scenes().GetActiveScene().CreateObject("Bumper", &o.transform());
    bumper.transform().SetLocalPosition({0, 0, 1});
    bumper.AddComponent<engine::BoxCollider>();
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, 1});
    // Two equal boxes at z = 0 and z = 1 balance at z = 0.5, so this value shows that the child's
    // box has joined the body. With the object's own box alone it would be 0.
    EXPECT_TRUE(engine::Approximately(rb.centerOfMass(), {0, 0, 0.5f})) << o.name();
  }
  EXPECT_EQ(world.bodyCount(), 2);
  engine.AdvanceSeconds(1.0);
  // Without gravity, a speed of 1 along z for one second gives z = 1. The objects are looked up by
  // name because the references ended with the loop.
  EXPECT_NEAR(engine.Find("ColliderFirst")->transform().position().z, 1.0f, 0.01f);
  EXPECT_NEAR(engine.Find("BodyFirst")->transform().position().z, 1.0f, 0.01f);
}

TEST_F(PhysicsMembership, DestroyingTheBodyLeavesAStaticCollider) {
  GameObject& crate = MakeBox(engine, "Crate", {0, 5, 0}, {1, 1, 1}, true);
  // Destroys the component, not its object: the box collider stays and the world must keep it as a
  // static one.
  engine.Destroy(*crate.GetComponent<Rigidbody>());
  engine.Frame();
  EXPECT_EQ(world.bodyCount(), 0);
  EXPECT_EQ(world.colliderCount(), 1);
  engine.AdvanceSeconds(1.0);
  EXPECT_NEAR(crate.transform().position().y, 5.0f, 1e-5f);
  // Something dropped on it now rests on it.
  GameObject& top = MakeBox(engine, "Top", {0, 7, 0}, {1, 1, 1}, true);
  engine.AdvanceSeconds(1.5);
  // The crate's top is at 5.5, so a box of height 1 rests with its centre at 6. Had the collider
  // gone with the body, the box would have fallen past.
  EXPECT_NEAR(top.transform().position().y, 6.0f, 0.05f);
}

TEST_F(PhysicsMembership, SceneUnloadEmptiesTheWorld) {
  engine.scenes().AddToBuild("City", [](engine::Scene& s) {
    MakeBox(s, "Ground", {0, 0, 0}, {20, 1, 20});
    MakeBox(s, "Car", {0, 3, 0}, {1, 1, 1}, true);
  });
  engine.scenes().AddToBuild("Menu", [](engine::Scene&) {});
  engine.scenes().LoadScene("City");
  // The counts are read after a frame, which carries out the scene change asked for above.
  engine.Frame();
  EXPECT_EQ(world.colliderCount(), 2);
  engine.scenes().LoadScene("Menu");
  engine.Frame();
  EXPECT_EQ(world.colliderCount(), 0);
  EXPECT_EQ(world.bodyCount(), 0);
}

}  // namespace

namespace {

// A street of resting blocks, which the world gathers into shared objects: each block still
// answers for itself, in rays and contacts, as blocks leave (destroyed, disabled), move or change
// layer, and crates land on the ones that stay.
TEST_F(PhysicsMembership, RestingBlocksAnswerForThemselvesAsTheyComeAndGo) {
  // Thirty blocks, 2 wide and 4 apart, so block i stands at x = 4i with a gap of 2 on either side.
  // The rays below rely on this spacing.
  std::vector<GameObject*> blocks;
  for (int i = 0; i < 30; ++i)
    blocks.push_back(&MakeBox(engine, "Block" + std::to_string(i),
                              {4.0f * static_cast<float>(i), 0, 0}, {2, 1, 2}));
  // A step comes before the count because the blocks must have been gathered by then.
  world.Step(0.02);
  EXPECT_LT(world.simulatedObjectCount(), 10) << "resting blocks share their Bullet objects";
  // Names the first thing straight below x, starting from y = 10, well above the blocks.
  auto under = [&](float x) -> std::string {
    auto hit = world.Raycast({x, 10, 0}, Vector3::down());
    return hit ? hit->collider->gameObject().name() : "nothing";
  };
  for (int i : {0, 7, 29})
    EXPECT_EQ(under(4.0f * static_cast<float>(i)), "Block" + std::to_string(i));

  // Five kinds of change are made before a single frame: two blocks destroyed, one collider
  // disabled, one block moved and one put on another layer. The group must cope with them
  // together.
  engine.Destroy(*blocks[29]);  // the last of its group
  engine.Destroy(*blocks[3]);
  blocks[5]->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  blocks[8]->transform().SetPosition({200, 0, 0});
  engine.layers().Define(9, "Ignored");
  world.IgnoreLayerCollision(9, 0);
  blocks[10]->SetLayer(9);
  engine.Frame();
  // The x values are four times the block numbers: 116 is block 29, 12 is block 3, 20 is block 5
  // and 32 is the old place of block 8.
  EXPECT_EQ(under(116), "nothing");
  EXPECT_EQ(under(12), "nothing");
  EXPECT_EQ(under(20), "nothing");
  EXPECT_EQ(under(32), "nothing") << "the moved block is gone from where it stood";
  EXPECT_EQ(under(200), "Block8") << "and found where it went";
  EXPECT_EQ(under(24), "Block6") << "blocks that took over a place in their group still answer";
  // Ignoring collisions between two layers doesn't hide a block from rays, which go by their own
  // mask.
  EXPECT_EQ(under(40), "Block10");

  // Crates dropped onto blocks that stayed, the moved one and the one on an ignored layer.
  std::vector<std::pair<GameObject*, ContactLog*>> crates;
  // The order matters: landedOn takes the position in this list, so 0 is the crate over block 6, 1
  // over block 8, 2 over block 10 and 3 over block 0.
  for (float x : {24.0f, 200.0f, 40.0f, 0.0f}) {
    GameObject& crate = MakeBox(engine, "Crate", {x, 3, 0}, {1, 1, 1}, true);
    crates.emplace_back(&crate, &crate.AddComponent<ContactLog>());
  }
  engine.AdvanceSeconds(1.0);
  auto landedOn = [&](size_t k) -> std::string {
    const auto& log = *crates[k].second;
    return log.collisions.empty() ? "nothing" : log.collisions[0].collider->gameObject().name();
  };
  EXPECT_EQ(landedOn(0), "Block6");
  EXPECT_EQ(landedOn(1), "Block8");
  EXPECT_EQ(landedOn(2), "nothing") << "its layer ignores the crate's";
  // A crate held up by a block would rest at y = 1. Below 0 it must have passed through, as there
  // is no ground under the street.
  EXPECT_LT(crates[2].first->transform().position().y, 0.0f);
  EXPECT_EQ(landedOn(3), "Block0");
}

}  // namespace
