/*
 * Keeps lanes supplied with copies of car templates. Update runs the interval clock and calls
 * SpawnCar, which first prunes the car list, then draws a template and tries the lanes in rotation
 * from nextLane_. The list of cars serves both the limit and the clearance check, so it has to be
 * pruned before either.
 */
#include "kits/traffic/traffic_spawner.h"

#include <algorithm>

namespace kits::traffic {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

SB_DEFINE_COMPONENT(TrafficSpawner);

// The first car comes on the first frame.
void TrafficSpawner::Start() {
  sinceSpawn_ = spawnInterval;
}

void TrafficSpawner::Update() {
  // A spawn resets this to 0 and drops the excess: with an interval of 2, a car made at 2.1 is
  // followed no sooner than 2 seconds later.
  sinceSpawn_ += Time().deltaTime();
  // Once the interval is up, a car waits for a free place or a clear lane start.
  if (sinceSpawn_ >= spawnInterval && SpawnCar()) sinceSpawn_ = 0;
}

std::vector<Ref<GameObject>> TrafficSpawner::cars() {
  Prune();
  return cars_;
}

void TrafficSpawner::Prune() {
  std::erase_if(cars_, [](const Ref<GameObject>& car) {
    const GameObject* o = car.get();
    return !o || !o->activeInHierarchy();
  });
}

// Needs a freshly pruned list, because it follows each car's reference without checking it.
bool TrafficSpawner::StartIsClear(Vector3 start) const {
  return std::none_of(cars_.begin(), cars_.end(), [&](const Ref<GameObject>& car) {
    return Vector3::Distance(car->transform().position(), start) < clearance;
  });
}

GameObject* TrafficSpawner::SpawnCar() {
  Prune();
  if (static_cast<int32_t>(cars_.size()) >= maxCars || carTemplates.empty() || lanes.empty())
    return nullptr;
  const Ref<GameObject>& chosen = carTemplates[static_cast<size_t>(
      Random().Range(0, static_cast<int32_t>(carTemplates.size())))];
  const GameObject* carTemplate = chosen.get();
  if (!carTemplate) return nullptr;

  for (size_t tried = 0; tried < lanes.size(); ++tried) {
    TrafficLane* lane = lanes[(nextLane_ + tried) % lanes.size()].get();
    if (!lane) continue;
    const std::vector<Vector3> points = lane->Points();
    if (points.size() < 2 || !StartIsClear(points[0])) continue;
    // With three lanes, nextLane_ 2 and lane 2 blocked, tried is 1, lane 0 gets the car and lane 1
    // is next. When no lane is usable, nextLane_ stays as it was.
    nextLane_ = (nextLane_ + tried + 1) % lanes.size();

    GameObject& car = Instantiate(*carTemplate, points[0], carTemplate->transform().rotation());
    PutOnCarLayer(car);
    TrafficCar* driver = car.GetComponent<TrafficCar>();
    if (!driver) driver = &car.AddComponent<TrafficCar>();
    driver->PlaceOnLane(*lane);
    // Templates are often kept inactive in the scene; a copy on the road is live.
    car.SetActive(true);
    cars_.emplace_back(car);
    return &car;
  }
  return nullptr;
}

void TrafficSpawner::PutOnCarLayer(GameObject& car) {
  const int layer = engine().layers().NameToLayer(kCarLayer);
  if (layer < 0) {
    if (!layerMissingLogged_)
      Log("TrafficSpawner: no layer named \"Traffic AI\"; cars keep their template's layer");
    layerMissingLogged_ = true;
    return;
  }
  // Walks the whole hierarchy with an explicit stack, as the layer is set object by object.
  std::vector<engine::Transform*> open{&car.transform()};
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    t->gameObject().SetLayer(layer);
    open.insert(open.end(), t->children().begin(), t->children().end());
  }
}

}  // namespace kits::traffic
