/*
 * Adds the police behaviours to the registry passed in, one call per class. A behaviour added to
 * this folder needs a line here too before scene files can name it.
 */
#include "game/vehicles/police/register_police_types.h"

#include "game/vehicles/police/object_spawner.h"
#include "game/vehicles/police/police_car_controller.h"
#include "game/vehicles/police/spwan_object.h"
#include "game/vehicles/police/switch_object_car_heli.h"
#include "game/vehicles/police/torvik_spawn.h"
#include "game/vehicles/police/waypoint.h"

namespace silverback {

void RegisterPoliceTypes(engine::TypeRegistry& types) {
  types.Add<PoliceCarController>();
  types.Add<SpwanObject>();
  types.Add<TorvikSpawn>();
  types.Add<SwitchObjectCarHeli>();
  types.Add<Waypoint>();
  types.Add<ObjectSpawner>();
}

}  // namespace silverback
