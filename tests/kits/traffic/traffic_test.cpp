/*
 * Runs a spawner that puts copies of a car template on lanes, and checks when cars appear, how
 * they drive and when they stop counting. The fixture sets up the layer, the template and the
 * spawner; a test adds lanes and then advances time. Disabling the spawner stops new cars but not
 * those on the road. Expected positions follow from speed and time, at 10 units per second along
 * the waypoints.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/graphics/renderer.h"
#include "kits/traffic/traffic_car.h"
#include "kits/traffic/traffic_lane.h"
#include "kits/traffic/traffic_spawner.h"

using engine::GameObject;
using engine::Vector3;
using kits::traffic::TrafficCar;
using kits::traffic::TrafficLane;
using kits::traffic::TrafficSpawner;

namespace {

constexpr int kTrafficLayer = 9;

// A spawner object tagged as the game looks for it, one car template (a body with a wheel
// child) kept with the templates, and lanes built from child waypoints.
class Traffic : public ::testing::Test {
 protected:
  Traffic() {
    engine.layers().Define(kTrafficLayer, "Traffic AI");
    GameObject& car = engine.scenes().templates().CreateObject("Sedan");
    car.AddComponent<engine::MeshRenderer>();
    car.AddComponent<TrafficCar>().speed = 10;
    // The child is there to show that the layer set on a car reaches its children as well.
    engine.scenes().templates().CreateObject("Wheel", &car.transform());
    carTemplate = &car;

    GameObject& holder = engine.CreateObject("Traffic");
    holder.SetTag("TrafficSpwaner");
    spawner = &holder.AddComponent<TrafficSpawner>();
    spawner->carTemplates = {carTemplate};
    spawner->spawnInterval = 1;
    spawner->maxCars = 3;
    spawner->clearance = 2;
  }

  TrafficLane& Lane(std::vector<Vector3> points, bool loop) {
    GameObject& o = engine.CreateObject("Lane");
    for (size_t i = 0; i < points.size(); ++i)
      engine.scenes()
          .GetActiveScene()
          .CreateObject("P" + std::to_string(i), &o.transform())
          .transform()
          .SetPosition(points[i]);
    auto& lane = o.AddComponent<TrafficLane>();
    lane.loop = loop;
    return lane;
  }

  // What the game does around a hit on a traffic car.
  void SetSpawning(bool on) {
    engine.FindWithTag("TrafficSpwaner")->GetComponent<TrafficSpawner>()->SetEnabled(on);
  }

  size_t CarCount() { return spawner->cars().size(); }

  engine::Engine engine;
  GameObject* carTemplate = nullptr;
  TrafficSpawner* spawner = nullptr;
};

// A square ring road, 160 units round.
const std::vector<Vector3> kRing{{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}};

TEST_F(Traffic, SpawnerPausesWhileDisabledAndResumesWhenEnabled) {
  spawner->lanes = {&Lane(kRing, true)};
  engine.Frame();
  ASSERT_EQ(CarCount(), 1u) << "the first car comes at once";
  engine.AdvanceSeconds(1.5);
  ASSERT_EQ(CarCount(), 2u);

  SetSpawning(false);
  // A copy of the list, so that before[0] still names the first car after the spawner has changed
  // its own.
  const std::vector<engine::Ref<GameObject>> before = spawner->cars();
  const Vector3 firstAt = before[0]->transform().position();
  engine.AdvanceSeconds(5);
  EXPECT_EQ(CarCount(), 2u) << "no car while paused";
  // In 5 s the car covers 50 units of road but turns a corner: from about (15, 0, 0) to (40, 0,
  // 25), some 35 units in a straight line, which leaves room above the limit of 20.
  EXPECT_GT(Vector3::Distance(before[0]->transform().position(), firstAt), 20.0f)
      << "cars on the road drive on";

  SetSpawning(true);
  engine.AdvanceSeconds(1.0);
  EXPECT_EQ(CarCount(), 3u) << "spawning resumes within one interval";
  engine.AdvanceSeconds(5);
  EXPECT_EQ(CarCount(), 3u) << "never more than maxCars";

  // A wrecked car is deactivated by the game; it no longer takes a place on the road.
  before[0]->SetActive(false);
  // One interval is enough to fill the freed place. The type search must also give 3, so the
  // inactive wreck may not show up in it.
  engine.AdvanceSeconds(1.0);
  EXPECT_EQ(CarCount(), 3u);
  EXPECT_EQ(engine.FindObjectsOfType<TrafficCar>().size(), 3u);
}

TEST_F(Traffic, CarsDriveTheirLaneOnTheTrafficLayerAndLeaveAtItsEnd) {
  // Set before the first frame, which would otherwise put a car on the lane at once and take the
  // start that SpawnCar needs.
  spawner->SetEnabled(false);
  spawner->lanes = {&Lane({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}}, false)};
  engine.Frame();
  GameObject* car = spawner->SpawnCar();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->layer(), kTrafficLayer);
  EXPECT_EQ(car->transform().GetChild(0)->gameObject().layer(), kTrafficLayer);
  EXPECT_TRUE(engine::Approximately(car->transform().position(), {0, 0, 0}));
  EXPECT_TRUE(engine::Approximately(car->transform().forward(), {1, 0, 0}, 1e-4f));
  EXPECT_EQ(spawner->SpawnCar(), nullptr) << "the lane's start is taken";

  engine.AdvanceSeconds(1.0);
  EXPECT_TRUE(engine::Approximately(car->transform().position(), {10, 0, 0}, 0.2f));
  // 2.5 s in all make 25 units: 20 to the corner and 5 along the next leg.
  engine.AdvanceSeconds(1.5);
  EXPECT_TRUE(engine::Approximately(car->transform().position(), {20, 0, 5}, 0.2f))
      << "turned at the corner";
  EXPECT_TRUE(engine::Approximately(car->transform().forward(), {0, 0, 1}, 1e-3f));

  const engine::Ref<GameObject> handle(car);
  // The open lane is 40 units long and is used up after 4 s; this reaches 4.5 s.
  engine.AdvanceSeconds(2.0);
  EXPECT_FALSE(handle) << "gone at the end of an open lane";
  EXPECT_EQ(CarCount(), 0u);
}

TEST_F(Traffic, WithoutTheLayerCarsKeepTheirTemplateLayerAndItIsLoggedOnce) {
  // A separate engine, since the fixture's own already defines the layer in its constructor.
  engine::Engine bare;
  GameObject& car = bare.CreateObject("Sedan");
  car.SetLayer(3);
  car.SetActive(false);
  auto& lane = bare.CreateObject("Lane").AddComponent<TrafficLane>();
  lane.loop = true;
  for (float x : {0.0f, 50.0f})
    bare.scenes()
        .GetActiveScene()
        .CreateObject("P", &lane.transform())
        .transform()
        .SetPosition({x, 0, 0});
  auto& s = bare.CreateObject("Traffic").AddComponent<TrafficSpawner>();
  s.carTemplates = {&car};
  s.lanes = {&lane};
  s.spawnInterval = 0.5f;
  s.clearance = 2;
  // Cars come at about 0, 0.5 and 1.0 s, so three of them meet the undefined layer, yet only one
  // log line is allowed.
  bare.AdvanceSeconds(1.2);

  const auto cars = s.cars();
  ASSERT_EQ(cars.size(), 3u);
  for (const auto& c : cars) {
    EXPECT_EQ(c->layer(), 3);
    EXPECT_TRUE(c->activeSelf()) << "copies of an inactive template are on the road";
  }
  int notes = 0;
  for (const std::string& line : bare.log().Lines())
    notes += line.find("Traffic AI") != std::string::npos;
  EXPECT_EQ(notes, 1);
}

}  // namespace
