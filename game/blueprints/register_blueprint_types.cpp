/*
 * Adds the counter store, the level reward table and the value panel to the registry; BootGame
 * reaches it through RegisterGameTypes.
 */
#include "game/blueprints/register_blueprint_types.h"

#include "game/blueprints/blue_print_manager.h"
#include "game/blueprints/blue_print_reward_by_level_wise.h"
#include "game/blueprints/get_blue_print_value_ui.h"

namespace silverback {

void RegisterBlueprintTypes(engine::TypeRegistry& types) {
  types.Add<BluePrintManager>();
  types.Add<BluePrintRewardByLevelWise>();
  types.Add<GetBluePrintValueUI>();
}

}  // namespace silverback
