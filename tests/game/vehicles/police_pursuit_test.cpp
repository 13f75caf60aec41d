// Police pursuers on the navigation mesh, the police budget, and the small spawner, wreck and
// route-marker behaviours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/graphics/renderer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/services.h"
#include "game/level/level_stats.h"
#include "game/vehicles/police/police_car_controller.h"
#include "game/vehicles/police/spwan_object.h"
#include "game/vehicles/police/switch_object_car_heli.h"
#include "game/vehicles/police/torvik_spawn.h"
#include "game/vehicles/police/waypoint.h"
#include "kits/character/rotator.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using silverback::PoliceCarController;

// Checks pursuers that chase the player over a navigation mesh, the level's budget of pursuers,
// and small behaviours for effects, wrecks and route markers. The Pursuit fixture sets up the
// streets and one pursuer, handing its agent and wheels to the controller. The controller takes
// one frame to find the gorilla and from the next on gives the agent a destination, which the
// agent then travels to by itself. The tests therefore read the agent's path, speed and stopped
// state rather than the controller alone. Flat drops the height, so that distances and directions
// are compared on the ground plane.
Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// Streets 80 x 80 around a wall, a pursuer at one end; the gorilla comes when a test makes it.
class Pursuit : public ::testing::Test {
 protected:
  Pursuit() {
    engine::InstallServices(engine);
    Block("Ground", {0, -0.5f, 0}, {80, 1, 80});
    // Covers x from -15 to 15 and z from -1 to 1, so it blocks the straight way between the
    // pursuer at z = -20 and a gorilla at z = 20.
    Block("Wall", {0, 2, 0}, {30, 4, 2});
    cop = &engine.CreateObject("Cop");
    cop->transform().SetPosition({0, 0, -20});
    agent = &cop->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(12);
    agent->SetAcceleration(30);
    // The tests expect the pursuer to come to rest at this distance from the gorilla.
    agent->SetStoppingDistance(4);
    police = &cop->AddComponent<PoliceCarController>();
    police->agent = agent;
    police->policeCar = true;
    for (int i = 0; i < 2; ++i) {
      GameObject& wheel = engine.scenes().GetActiveScene().CreateObject("Wheel", &cop->transform());
      wheels.push_back(&wheel.AddComponent<kits::character::Rotator>());
      police->wheelsRotation.emplace_back(wheels.back());
    }
    // Lets the components start before a test adds the gorilla, so the frame in which it is found
    // can be told apart.
    engine.Frame();
  }

  void Block(const char* name, Vector3 center, Vector3 size) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(center);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
  }

  GameObject& Gorilla(Vector3 at) {
    GameObject& g = engine.CreateObject("GorillaPlayer");
    g.SetTag("Player");
    g.transform().SetPosition(at);
    return g;
  }

  float FlatDistance(const GameObject& a, const GameObject& b) const {
    return Flat(a.transform().position() - b.transform().position()).magnitude();
  }

  engine::Engine engine;
  GameObject* cop = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  PoliceCarController* police = nullptr;
  std::vector<kits::character::Rotator*> wheels;
};

TEST_F(Pursuit, WaitsForTheGorillaThenChasesItOnTheFrameAfter) {
  // Several frames without a player must pass without a path being asked for.
  engine.StepFrames(5);
  EXPECT_FALSE(police->player);
  // A path may take more than a frame to work out, so a pending one counts as a chase as well.
  EXPECT_FALSE(agent->hasPath() || agent->pathPending());
  GameObject& gorilla = Gorilla({0, 0, 20});
  engine.Frame();
  EXPECT_EQ(police->player.get(), &gorilla);
  EXPECT_FALSE(agent->hasPath() || agent->pathPending()) << "finding it is all of that frame";
  engine.Frame();
  EXPECT_TRUE(agent->hasPath() || agent->pathPending());
  EXPECT_TRUE(engine::Approximately(agent->destination(), gorilla.transform().position(), 1e-3f));
}

TEST_F(Pursuit, ChasesAroundTheWallStopsAtItsDistanceAndFollowsAgain) {
  GameObject& gorilla = Gorilla({0, 0, 20});
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(wheels[0]->speed.x, 100) << "wheels spin while the path is worked out";
  // The way around an end of the wall is about 50 long: twice the 25 from (0, -20) to (15, 0). At
  // a speed of 12 that takes a little over four seconds, so eight leave time for speeding up and
  // braking.
  engine.AdvanceSeconds(8);
  EXPECT_NEAR(FlatDistance(*cop, gorilla), 4, 0.3f);
  EXPECT_TRUE(agent->isStopped());
  // Stopped means standing still, not merely coasting, and the wheels must have stopped turning
  // too.
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  EXPECT_EQ(wheels[0]->speed.x, 0);
  EXPECT_EQ(wheels[1]->speed.x, 0);
  // Facing the gorilla.
  EXPECT_GT(
      Vector3::Dot(Flat(cop->transform().forward()).normalized(),
                   Flat(gorilla.transform().position() - cop->transform().position()).normalized()),
      0.99f);

  // It runs off; the pursuer follows and stops again by it.
  gorilla.transform().SetPosition({-30, 0, -30});
  engine.StepFrames(2);  // the new path is taken up in the navigation update
  EXPECT_FALSE(agent->isStopped());
  engine.AdvanceSeconds(0.5);
  EXPECT_GT(agent->velocity().magnitude(), 1.0f);
  engine.AdvanceSeconds(8);
  EXPECT_NEAR(FlatDistance(*cop, gorilla), 4, 0.3f);
  EXPECT_TRUE(agent->isStopped());
}

TEST_F(Pursuit, AHelicopterAimsThirteenAboveAndAPursuerOfNoKindKeepsItsDestination) {
  GameObject& gorilla = Gorilla({20, 0, 20});
  // The two flags choose how the destination is set, so the pursuer is changed over before the
  // frame that finds the gorilla.
  police->policeCar = false;
  police->heli = true;
  // One frame to find the gorilla and one to aim: from y = 0 the destination rises to 13 above it.
  engine.StepFrames(2);
  EXPECT_TRUE(engine::Approximately(agent->destination(), {20, 13, 20}, 1e-3f));
  police->heli = false;
  gorilla.transform().SetPosition({-20, 0, 20});
  // With both flags off the controller gives no new destination, so the old one stays although the
  // gorilla has moved.
  engine.StepFrames(3);
  EXPECT_TRUE(engine::Approximately(agent->destination(), {20, 13, 20}, 1e-3f));
}

TEST_F(Pursuit, APursuerWithoutWheelsChasesNormally) {
  // An empty list of wheels must not keep the pursuer from driving or stopping.
  police->wheelsRotation.clear();
  GameObject& gorilla = Gorilla({0, 0, 20});
  engine.AdvanceSeconds(8);
  EXPECT_NEAR(FlatDistance(*cop, gorilla), 4, 0.3f);
}

TEST_F(Pursuit, ResetStopsDropsThePathAndLetsItMoveAgain) {
  Gorilla({0, 0, 20});
  engine.AdvanceSeconds(0.5);
  ASSERT_TRUE(agent->hasPath());
  // Checked with no frame in between, as the controller would take up the chase again in the next
  // one.
  police->resetPlayerAI();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->isStopped());
}

TEST(PoliceBudget, EachActivationUsesUpOnePursuerIncludingReactivations) {
  engine::Engine engine;
  engine::InstallServices(engine);
  GameObject& cop = engine.CreateObject("Cop");
  cop.AddComponent<PoliceCarController>();  // no level yet: nothing to lower
  auto& level = engine.CreateObject("Level").AddComponent<silverback::LevelStats>();
  // The first activation came before this level existed and is not counted. From 3, switching the
  // pursuer off and on leaves 2, the new copy 1, the copy's own switch 0 and the last one -1.
  level.totalCar = 3;
  engine.Frame();
  cop.SetActive(false);
  cop.SetActive(true);
  EXPECT_EQ(level.totalCar, 2);
  GameObject& copy = engine.Instantiate(cop);
  EXPECT_EQ(level.totalCar, 1);
  copy.SetActive(false);
  copy.SetActive(true);
  cop.SetActive(false);
  cop.SetActive(true);
  EXPECT_EQ(level.totalCar, -1) << "the count goes on below zero; spawners stop at zero";
}

// ---------------------------------------------------------------------------------------------
// Effect spawners, wrecks and route markers

TEST(EffectSpawners, TheCopyComesAtTheMarkerAndGoesAfterItsTime) {
  engine::Engine engine;
  engine::InstallServices(engine);
  // The template has the same name as its copies but is not found among the active objects, or the
  // count could not fall to 0 at the end.
  GameObject& effect = engine.scenes().templates().CreateObject("Sparks");
  GameObject& marker = engine.CreateObject("Marker");
  marker.transform().SetPosition({3, 4, 5});
  marker.transform().SetEulerAngles({0, 45, 0});
  // The two spawners differ in their lifetimes: this one keeps its default of 1 second, the other
  // is given 2.
  auto& spwan = engine.CreateObject("A").AddComponent<silverback::SpwanObject>();
  spwan.pos = &marker.transform();
  spwan.ObjectParticles = &effect;
  auto& torvik = engine.CreateObject("B").AddComponent<silverback::TorvikSpawn>();
  torvik.Position = &marker.transform();
  torvik.ObjParticle = &effect;
  torvik.Time = 2;
  EXPECT_EQ(spwan.Time, 1);
  auto copies = [&] {
    std::vector<GameObject*> found;
    engine.ForEachActive([&](GameObject& o) {
      if (o.name() == "Sparks") found.push_back(&o);
      return true;
    });
    return found;
  };
  spwan.SpwanThis();
  torvik.TorvikThis();
  ASSERT_EQ(copies().size(), 2u);
  for (GameObject* copy : copies()) {
    EXPECT_EQ(copy->transform().position(), (Vector3{3, 4, 5}));
    EXPECT_TRUE(engine::Approximately(copy->transform().eulerAngles(), {0, 45, 0}, 1e-3f));
  }
  // Both copies are there at 0.98 seconds, one has gone by 1.02 and the other by 2.02.
  engine.AdvanceSeconds(0.98);
  EXPECT_EQ(copies().size(), 2u);
  engine.AdvanceSeconds(0.04);
  EXPECT_EQ(copies().size(), 1u);
  engine.AdvanceSeconds(1);
  EXPECT_EQ(copies().size(), 0u);
}

TEST(Wrecks, ShowTheirVariantAFifthOfASecondAfterTheyStart) {
  engine::Engine engine;
  engine::InstallServices(engine);
  // Both kinds run in one engine; each wreck has children of its own, so the first does not
  // disturb the second.
  for (bool heli : {false, true}) {
    GameObject& wreck = engine.CreateObject("Wreck");
    auto& kind = wreck.AddComponent<silverback::SwitchObjectCarHeli>();
    kind.heli = heli;
    kind.car = &engine.scenes().GetActiveScene().CreateObject("Car", &wreck.transform(), !heli);
    kind.heliObject =
        &engine.scenes().GetActiveScene().CreateObject("Heli", &wreck.transform(), heli);
    kind.car->SetActive(heli);  // the wrong variant shows until the switch
    kind.heliObject->SetActive(!heli);
    // The switch comes at 0.2 seconds: nothing has changed at 0.18, and at 0.23 the right variant
    // is showing.
    engine.AdvanceSeconds(0.18);
    EXPECT_EQ(kind.car->activeSelf(), heli);
    engine.AdvanceSeconds(0.05);
    EXPECT_EQ(kind.car->activeSelf(), !heli);
    EXPECT_EQ(kind.heliObject->activeSelf(), heli);
  }
}

TEST(Waypoints, AreInvisibleInPlay) {
  engine::Engine engine;
  engine::InstallServices(engine);
  GameObject& marker = engine.CreateObject("Waypoint");
  auto& renderer = marker.AddComponent<engine::MeshRenderer>();
  marker.AddComponent<silverback::Waypoint>();
  // Adding the component changes nothing yet; the marker is hidden when the first frame starts it.
  EXPECT_TRUE(renderer.enabled());
  engine.Frame();
  EXPECT_FALSE(renderer.enabled());
  engine.CreateObject("Bare").AddComponent<silverback::Waypoint>();
  engine.Frame();  // nothing to hide, nothing fails
}

}  // namespace
