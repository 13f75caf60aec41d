/*
 * Checks that the physics world acts on objects as they are now, however they were changed, and
 * that it doesn't update more than has changed. Tables of changes run against two fixed set-ups: a
 * wall that must reach a probe, and a crate that must fall through a slab or stay up. The changes
 * go through transforms, setters, layers or the component's field list, and the next ray or step
 * has to show them. A further fixture compares the world's pose sync counter before and after some
 * work. The last test covers bodies and what they carry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "physics_helpers.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector3;
using enginetest::ContactLog;
using enginetest::MakeBox;

namespace {

// Writes a field as a scene file or the console does: through the component's field list.
template <class T>
void WriteThroughFieldList(engine::Component& component, std::string_view name, T value) {
  // The component lists its fields by name with a pointer to each value. Writing through that
  // pointer calls no setter, so the world has to notice the change by itself.
  engine::FieldCollector fields;
  component.Fields(fields);
  // T must be the exact type of the field: std::get throws when the variant holds a pointer to
  // another type. That is why callers pass Vector3{...} and not a bare list.
  for (auto& [field, ref] : fields.fields)
    if (field == name) {
      *std::get<T*>(ref.target) = value;
      return;
    }
  // Reached when no name matched. A misspelt field then fails the test instead of leaving the
  // component unchanged in silence.
  ADD_FAILURE() << "no field " << name;
}

// A wall standing under a holder object, away from the probe at (10, 0, 0): a kinematic trigger
// that reports what enters it. Each case moves or changes the wall so that it reaches the probe.
struct MoveCase {
  const char* name;
  std::function<void(engine::Engine&, GameObject& holder, GameObject& wall)> change;
};

// The set-up is the same for each case, so a case only has to describe its change. The tests then
// ask the same question in two ways, by a ray and by a step.
class PhysicsSeesChanges : public ::testing::TestWithParam<MoveCase> {
 protected:
  PhysicsSeesChanges() {
    holder.transform().SetPosition({-10, 0, 0});
    // With false the wall keeps its local position of zero, and so lands on the holder at x = -10.
    // Its box of size 2 then fills x = -11 to -9, far from the probe's 9.5 to 10.5.
    wall.transform().SetParent(&holder.transform(), false);
    wall.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    probe.transform().SetPosition({10, 0, 0});
    auto& sphere = probe.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetIsTrigger(true);
    probe.AddComponent<Rigidbody>().SetIsKinematic(true);
    // Lets the world take everything in at its first place. The cases then test a change to known
    // colliders, not the arrival of new ones.
    engine.AdvanceSeconds(0.1);
    EXPECT_TRUE(log.triggers.empty());
    EXPECT_FALSE(RayHitsWallAtProbe()) << "the wall starts away from the probe";
  }

  // A ray down onto the probe's place from above, blind to triggers.
  bool RayHitsWallAtProbe() {
    // The probe's own sphere is a trigger at this place, so leaving triggers out keeps it from
    // being the answer.
    auto hit =
        world.Raycast({10, 20, 0}, Vector3::down(), 100, engine::PhysicsWorld::kAllLayers, false);
    return hit && &hit->collider->gameObject() == &wall;
  }

  // The order of these members matters: the world and the objects come from the engine, and the
  // log is added to the probe. The constructor's body runs after all of them are ready.
  engine::Engine engine;
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  GameObject& holder = engine.CreateObject("Holder");
  GameObject& wall = engine.CreateObject("Wall");
  GameObject& probe = engine.CreateObject("Probe");
  ContactLog& log = probe.AddComponent<ContactLog>();
};

TEST_P(PhysicsSeesChanges, TheNextRayCastSeesTheWallWhereItIsNow) {
  GetParam().change(engine, holder, wall);
  // No step or frame runs after the change, so the ray itself has to meet the wall at its new
  // place.
  EXPECT_TRUE(RayHitsWallAtProbe());
}

TEST_P(PhysicsSeesChanges, TheNextStepSeesTheWallWhereItIsNow) {
  GetParam().change(engine, holder, wall);
  world.Step(0.02);
  // Comparing the whole list checks that the wall entered once and that nothing else did. A single
  // step has to be enough.
  EXPECT_EQ(log.triggers, std::vector<std::string>{"Wall"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSeesChanges,
    ::testing::Values(
        MoveCase{"MovedByGameCode",
                 [](engine::Engine&, GameObject&, GameObject& wall) {
                   // Sets the place in the world, not under the holder, so the wall stands right
                   // on the probe although its parent is at x = -10.
                   wall.transform().SetPosition({10, 0, 0});
                 }},
        MoveCase{"MovedWithItsParent",
                 [](engine::Engine&, GameObject& holder, GameObject&) {
                   // The wall's own transform isn't touched: it is carried from -10 to -10 + 20 =
                   // 10.
                   holder.transform().Translate({20, 0, 0});
                 }},
        MoveCase{"TurnedWithItsParent",
                 [](engine::Engine&, GameObject& holder, GameObject& wall) {
                   holder.transform().SetPosition({0, 0, 0});
                   wall.transform().SetLocalPosition({0, 0, 10});
                   // After this turn the wall's local (0, 0, 10) lies at (10, 0, 0) in the world.
                   // Before it the wall was still off to the side, so the rotation has to be taken
                   // in as well as the two moves.
                   holder.transform().SetEulerAngles({0, 90, 0});  // +z turns to +x
                 }},
        MoveCase{"ReparentedKeepingItsLocalPlace",
                 [](engine::Engine& e, GameObject&, GameObject& wall) {
                   GameObject& other = e.CreateObject("Other");
                   other.transform().SetPosition({10, 0, 0});
                   // Keeping a local position of zero under the new parent puts the wall at x =
                   // 10. The wall's local values stay the same, so the change shows only in its
                   // place in the world.
                   wall.transform().SetParent(&other.transform(), false);
                 }},
        MoveCase{"MovedWhileInactive",
                 [](engine::Engine&, GameObject&, GameObject& wall) {
                   // The move happens while the wall is out of the world, so it must return at the
                   // new place and not where it left.
                   wall.SetActive(false);
                   wall.transform().SetPosition({10, 0, 0});
                   wall.SetActive(true);
                 }},
        MoveCase{"GrownBySetter",
                 [](engine::Engine&, GameObject&, GameObject& wall) {
                   // Half of 41 is 20.5, so from its centre at x = -10 the wall reaches x = 10.5,
                   // just past the probe's centre. The transform doesn't move.
                   wall.GetComponent<engine::BoxCollider>()->SetSize({41, 2, 2});
                 }},
        MoveCase{"CentreMovedBySetter",
                 [](engine::Engine&, GameObject&, GameObject& wall) {
                   // The object stays at x = -10 while its box is shifted by 20 to x = 10.
                   wall.GetComponent<engine::BoxCollider>()->SetCenter({20, 0, 0});
                 }},
        MoveCase{"GrownThroughItsFieldList",
                 [](engine::Engine&, GameObject&, GameObject& wall) {
                   // The same growth as in GrownBySetter, but written straight into the field.
                   WriteThroughFieldList(*wall.GetComponent<engine::BoxCollider>(), "size",
                                         Vector3{41, 2, 2});
                 }},
        MoveCase{"CentreMovedThroughItsFieldList",
                 [](engine::Engine&, GameObject&, GameObject& wall) {
                   // The same shift as in CentreMovedBySetter, again without a setter call.
                   WriteThroughFieldList(*wall.GetComponent<engine::BoxCollider>(), "center",
                                         Vector3{20, 0, 0});
                 }},
        MoveCase{"ParentScaled",
                 [](engine::Engine&, GameObject& holder, GameObject& wall) {
                   // The scale of 20 acts on this local position too: the wall's centre moves to
                   // -10 + 20 = 10 and its width grows to 40, from x = -10 to 30.
                   wall.transform().SetLocalPosition({1, 0, 0});
                   holder.transform().SetLocalScale({20, 1, 1});  // the wall now reaches x = 30
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

// What the world brings up to date, counted: only what changed.
class PhysicsSyncCount : public ::testing::Test {
 protected:
  // A ground with its top at y = 0, three blocks in a row at z = 10 under one parent, and a
  // falling crate well away from them. The tests can so move one block, all three, or a body.
  PhysicsSyncCount() {
    MakeBox(engine, "Ground", {0, -0.5f, 0}, {50, 1, 50});
    for (int i = 0; i < 3; ++i)
      MakeBox(engine, "Block", {-10.0f + 10.0f * static_cast<float>(i), 1, 10}, {2, 2, 2})
          .transform()
          .SetParent(&street.transform());
    crate.transform().SetPosition({0, 3, 0});
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<Rigidbody>();
    world.Step(0.02);  // takes in the blocks' move under the street
  }

  // Gives how far the counter rose during the work. The step in the constructor had its own
  // updates, which the difference leaves out.
  uint64_t SyncsOver(const std::function<void()>& work) {
    const uint64_t before = world.poseSyncCount();
    work();
    return world.poseSyncCount() - before;
  }

  engine::Engine engine;
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  GameObject& street = engine.CreateObject("Street");
  GameObject& crate = engine.CreateObject("Crate");
};

TEST_F(PhysicsSyncCount, NothingIsBroughtUpToDateThatNothingMoved) {
  // The crate falls and comes to rest: its own moves, written back by the steps, do not count.
  EXPECT_EQ(SyncsOver([&] {
              for (int i = 0; i < 100; ++i) {
                world.Step(0.02);
                // Casts a ray after each step, since a query could bring things up to date as well
                // as a step.
                world.Raycast({-10, 10, 10}, Vector3::down());
              }
            }),
            0u);
  // Guards the zero above: it would mean little if the crate had hung still.
  EXPECT_LT(crate.transform().position().y, 1.0f) << "the crate did fall";
}

TEST_F(PhysicsSyncCount, AMoveCountsForWhatItMoves) {
  // The first child is the block made first, at x = -10. The rays below use that place to find it.
  Transform& block = *street.transform().GetChild(0);
  EXPECT_EQ(SyncsOver([&] {
              block.Translate({0, 0, 1});
              world.Step(0.02);
              // The second step has nothing new to take in, so the count must stay at one.
              world.Step(0.02);
            }),
            1u)
      << "one block, once";
  EXPECT_EQ(SyncsOver([&] {
              street.transform().Translate({0, 0, 1});
              // The ray comes between the move and the step to show that the two together still
              // count each block once.
              world.Raycast({0, 10, 0}, Vector3::down());
              world.Step(0.02);
            }),
            3u)
      << "the street's three blocks, once each";
  EXPECT_EQ(SyncsOver([&] {
              crate.transform().SetPosition({0, 5, 0});
              world.Step(0.02);
            }),
            2u)
      << "the crate's body and its collider";
  // The block began at z = 10, moved by 1 on its own and by 1 with the street, so its centre is at
  // z = 12.
  auto hit = world.Raycast({-10, 10, 12}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->transform(), &block) << "and the block is where it was moved to";
}

TEST_F(PhysicsSyncCount, ManyMovesQueriesAndAStepCountOncePerRecord) {
  // More changes than the world has records, queries in between: the queries meet the blocks
  // where they now are, and only the step places them, once each. (Blocks at rest share their
  // Bullet objects until they first move: that move has been taken in by a step.)
  Transform& block = *street.transform().GetChild(0);
  // A move by zero changes no place but still counts as a first move. The step after it takes the
  // blocks out of their shared objects before the counting starts.
  street.transform().Translate({0, 0, 0});
  world.Step(0.02);
  EXPECT_EQ(SyncsOver([&] {
              for (int i = 0; i < 40; ++i) {
                // Forty moves of 0.05 carry the street 2 along z, and each of them concerns three
                // blocks: 120 changes in all.
                street.transform().Translate({0, 0, 0.05f});
                // Aimed 0.02 inside the block's far edge, which lies 1 from its centre. Had the
                // last move not been seen, the edge would be 0.05 further back and the ray would
                // miss the block by 0.03 and meet the ground.
                auto hit = world.Raycast({-10, 10, 10 + 0.05f * static_cast<float>(i + 1) + 0.98f},
                                         Vector3::down());
                // The assert returns from this lambda, not from the test, so the count after it is
                // still compared.
                ASSERT_TRUE(hit) << "move " << i;
                EXPECT_EQ(&hit->collider->transform(), &block) << "move " << i;
              }
            }),
            0u);
  // One step places the three blocks once each, however many moves went before.
  EXPECT_EQ(SyncsOver([&] { world.Step(0.02); }), 3u);
  // After the moves the block is centred at z = 12 and fills z = 11 to 13. This ray falls just
  // inside the far edge, and the next one, at 10.9, just before the near edge.
  auto hit = world.Raycast({-10, 10, 12.98f}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->transform(), &block);
  hit = world.Raycast({-10, 10, 10.9f}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Ground") << "the block is no longer there";
}

// Settings written where the world is not told through a setter: fields through the field list
// (as scene files and the console write them) and the layer of an object. A crate resting on a
// slab; each case changes one thing, and the next step must act on it.
struct SettingCase {
  const char* name;
  std::function<void(GameObject& slab, GameObject& crate)> change;
  // Picks the final check of the test: below y = -2 when true, still near 0.5 when false.
  bool falls;  // the crate falls through (or stays where it is, held up)
};

class PhysicsSeesSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(PhysicsSeesSettings, TheNextStepActsOnThem) {
  engine::Engine engine;
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  // Set before the crate and slab exist. It has no effect while the slab is on its first layer, so
  // the crate can come to rest before a case moves the slab to layer 9.
  world.IgnoreLayerCollision(8, 9);
  GameObject& slab = MakeBox(engine, "Slab", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& crate = MakeBox(engine, "Crate", {0, 0.5f, 0}, {1, 1, 1}, true);
  crate.SetLayer(8);
  // Fifty steps of 0.02 make one second, enough for the crate to settle so that the change meets a
  // body at rest.
  for (int i = 0; i < 50; ++i)
    world.Step(0.02);
  // An assert, because a crate that wasn't resting here would make the result of the case
  // meaningless.
  ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "resting on the slab";

  GetParam().change(slab, crate);
  for (int i = 0; i < 50; ++i)
    world.Step(0.02);
  // The crate's centre rests at 0.5, so a limit of -2 can't be reached by a crate that merely sank
  // a little into the slab.
  if (GetParam().falls)
    EXPECT_LT(crate.transform().position().y, -2.0f);
  else
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSeesSettings,
    ::testing::Values(SettingCase{"SlabMadeATriggerThroughItsFieldList",
                                  [](GameObject& slab, GameObject&) {
                                    // A trigger holds nothing up, so the resting crate must start
                                    // to fall.
                                    WriteThroughFieldList(*slab.GetComponent<engine::BoxCollider>(),
                                                          "isTrigger", true);
                                  },
                                  true},
                      SettingCase{"SlabMovedAsideThroughItsFieldList",
                                  [](GameObject& slab, GameObject&) {
                                    // The slab is 20 wide, so a centre at x = 30 puts it at x = 20
                                    // to 40, clear of the crate at 0.
                                    WriteThroughFieldList(*slab.GetComponent<engine::BoxCollider>(),
                                                          "center", Vector3{30, 0, 0});
                                  },
                                  true},
                      SettingCase{"SlabPutOnALayerTheCrateIgnores",
                                  [](GameObject& slab, GameObject&) { slab.SetLayer(9); }, true},
                      SettingCase{"CratePutOnALayerTheSlabIgnores",
                                  [](GameObject& slab, GameObject& crate) {
                                    slab.SetLayer(9);
                                    // The crate goes to layer 0 and straight back to 8 with no
                                    // step in between. It ends on the layer it had, but the slab
                                    // is now on 9, and that pair is ignored.
                                    crate.SetLayer(0);
                                    crate.SetLayer(8);
                                  },
                                  true},
                      SettingCase{"SlabOnAnotherLayerTheCrateMeets",
                                  [](GameObject& slab, GameObject&) { slab.SetLayer(10); }, false},
                      SettingCase{"CrateMadeKinematicThroughItsFieldList",
                                  [](GameObject& slab, GameObject& crate) {
                                    // Two changes together: the slab stops holding the crate, so
                                    // staying up can only come from the crate being kinematic.
                                    // Without the second change the case would pass either way.
                                    WriteThroughFieldList(*crate.GetComponent<Rigidbody>(),
                                                          "isKinematic", true);
                                    WriteThroughFieldList(*slab.GetComponent<engine::BoxCollider>(),
                                                          "isTrigger", true);
                                  },
                                  false},
                      SettingCase{"CrateWithoutGravityThroughItsFieldList",
                                  [](GameObject& slab, GameObject& crate) {
                                    WriteThroughFieldList(*crate.GetComponent<Rigidbody>(),
                                                          "useGravity", false);
                                    // Takes the support away for the same reason as in the
                                    // kinematic case: what keeps the crate up must be its lack of
                                    // gravity.
                                    slab.SetActive(false);
                                  },
                                  false}),
    [](const auto& p) { return std::string(p.param.name); });

// A kinematic body moved by game code, a trigger riding on a falling body, and a kinematic body
// carried by a falling one: the next ray cast finds each where it now is.
TEST(PhysicsRayCasts, SeeBodiesAndWhatTheyCarryWhereTheyAreNow) {
  engine::Engine engine;
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  GameObject& lift = MakeBox(engine, "Lift", {0, 0, 0}, {2, 2, 2}, true);
  lift.GetComponent<Rigidbody>()->SetIsKinematic(true);
  // Lets the world take the lift in at its first place, so that the ray below tests a move.
  world.Step(0.02);
  lift.transform().SetPosition({20, 0, 0});
  // No step has run since the move. A world still holding the old place would find nothing at x =
  // 20.
  auto hit = world.Raycast({20, 10, 0}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &lift);

  // Started high up so that it is still falling when the rays are cast, with no ground to stop it.
  GameObject& crate = MakeBox(engine, "Crate", {-20, 50, 0}, {2, 2, 2}, true);
  GameObject& sensor = engine.scenes().GetActiveScene().CreateObject("Sensor", &crate.transform());
  sensor.transform().SetLocalPosition({0, 0, 5});
  // The sensor has no Rigidbody of its own, so its collider belongs to the crate's body and has to
  // follow the fall.
  auto& sphere = sensor.AddComponent<engine::SphereCollider>();
  sphere.SetIsTrigger(true);
  GameObject& rider = engine.scenes().GetActiveScene().CreateObject("Rider", &crate.transform());
  rider.transform().SetLocalPosition({0, 0, -5});
  rider.AddComponent<engine::BoxCollider>();
  // The rider has a body of its own under the crate. It isn't simulated as falling, so its place
  // has to come from the parent's transform.
  rider.AddComponent<Rigidbody>().SetIsKinematic(true);
  for (int i = 0; i < 25; ++i)
    world.Step(0.02);
  // Read after the half second of steps. The rays and expected heights are built from it, so the
  // test doesn't depend on the exact length of the fall.
  const float y = crate.transform().position().y;
  ASSERT_LT(y, 49.0f);

  // At z = 5 the ray passes clear of the crate, which ends at z = 1, and can meet only the sensor.
  // The ray at z = -5 does the same for the rider.
  hit = world.Raycast({-20, y + 10, 5}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &sensor);
  // Both carried objects sit at the crate's height, and their default shapes reach 0.5 above their
  // centres. The tight limit of 0.001 would show a place that is one step old.
  EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
  hit = world.Raycast({-20, y + 10, -5}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &rider);
  EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

}  // namespace
