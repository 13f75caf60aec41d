/*
 * Adds the traffic kit's component types, the lane, the car and the spawner, to the given
 * registry.
 */
#include "kits/traffic/register_traffic_types.h"

#include "kits/traffic/traffic_car.h"
#include "kits/traffic/traffic_lane.h"
#include "kits/traffic/traffic_spawner.h"

namespace kits::traffic {

void RegisterTrafficTypes(engine::TypeRegistry& types) {
  types.Add<TrafficLane>();
  types.Add<TrafficCar>();
  types.Add<TrafficSpawner>();
}

}  // namespace kits::traffic
