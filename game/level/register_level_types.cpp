/*
 * Adds the level-play behaviours to the type registry in a single call, which is what lets scene
 * files and the console find them by name.
 */
#include "game/level/register_level_types.h"

#include "game/level/enable_targeted_buildings.h"
#include "game/level/enable_the_scene.h"
#include "game/level/game_manager.h"
#include "game/level/health.h"
#include "game/level/level_stats.h"
#include "game/level/on_destroy_building.h"
#include "game/level/timed_captions.h"
#include "game/level/timed_path.h"
#include "game/level/timer.h"
#include "game/level/ui_manager.h"
#include "game/level/user_cash_text.h"

namespace silverback {

// The list is kept by hand: a new level behaviour needs its own Add line and its header above.
void RegisterLevelTypes(engine::TypeRegistry& types) {
  types.Add<GameManager>();
  types.Add<Timer>();
  types.Add<LevelStats>();
  types.Add<Health>();
  types.Add<OnDestroyBuilding>();
  types.Add<EnableTargetedBuildings>();
  types.Add<EnableTheScene>();
  types.Add<UIManager>();
  types.Add<UserCashText>();
  types.Add<TimedPath>();
  types.Add<TimedCaptions>();
}

}  // namespace silverback
