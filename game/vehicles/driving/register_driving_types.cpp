/*
 * Adds the driving behaviours to the registry passed in, one call per class. A behaviour added to
 * this folder needs its own line here as well, or scene files and the console cannot name it.
 */
#include "game/vehicles/driving/register_driving_types.h"

#include "game/vehicles/driving/camera_follow_script.h"
#include "game/vehicles/driving/collision_script.h"
#include "game/vehicles/driving/control_button_script.h"
#include "game/vehicles/driving/countdown_script.h"
#include "game/vehicles/driving/game_master_loop.h"
#include "game/vehicles/driving/main_menu_script.h"
#include "game/vehicles/driving/simple_car_controller.h"

namespace silverback {

void RegisterDrivingTypes(engine::TypeRegistry& types) {
  types.Add<SimpleCarController>();
  types.Add<GameMasterLoop>();
  types.Add<CountdownScript>();
  types.Add<ControlButtonScript>();
  types.Add<CameraFollowScript>();
  types.Add<MainMenuScript>();
  types.Add<CollisionScript>();
}

}  // namespace silverback
