#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "kits/traffic/traffic_car.h"
#include "kits/traffic/traffic_lane.h"

namespace kits::traffic {

// Puts traffic on the lanes: while it is enabled, it copies a car template (drawn at random) onto
// the start of the next lane whose start is clear, at most one car per `spawnInterval` seconds
// and only while fewer than `maxCars` of its cars are on the road; a car that is due waits for a
// free place. Disabling it stops new cars only; cars on the road drive on. Re-enabled, it carries
// on from where its interval stood (the time it was disabled does not count).
//
// Every car it makes, with all its child objects, goes on the "Traffic AI" layer, found by name;
// without such a layer the cars keep their template's layer (logged once).
class TrafficSpawner final : public engine::Behaviour {
  SB_COMPONENT(TrafficSpawner, engine::Behaviour)
 public:
  static constexpr const char* kCarLayer = "Traffic AI";

  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, carTemplates);
  SB_FIELD(std::vector<engine::Ref<TrafficLane>>, lanes);
  SB_FIELD(int32_t, maxCars) = 10;
  SB_FIELD(float, spawnInterval) = 2;
  // A lane's start is clear when no car of this spawner is closer to it than this.
  SB_FIELD(float, clearance) = 4;

  void Start() override;
  void Update() override;

  // Spawns one car now, on the next lane with a clear start; null when there is no template,
  // no usable lane, no clear start or already `maxCars` cars.
  engine::GameObject* SpawnCar();
  // The cars of this spawner still on the road (active; wrecks that were deactivated do not
  // count).
  std::vector<engine::Ref<engine::GameObject>> cars();

 private:
  void Prune();
  bool StartIsClear(engine::Vector3 start) const;
  void PutOnCarLayer(engine::GameObject& car);

  std::vector<engine::Ref<engine::GameObject>> cars_;
  float sinceSpawn_ = 0;
  size_t nextLane_ = 0;
  bool layerMissingLogged_ = false;
};

}  // namespace kits::traffic
