#include "app/console_bindings.h"

#include "game/ads/ads_loading_status.h"
#include "game/blueprints/blue_print_manager.h"
#include "game/blueprints/blue_print_reward_by_level_wise.h"
#include "game/combat/hit_damage.h"
#include "game/combat/player_health.h"
#include "game/frontend/gorilla_selection.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/mode_selection.h"
#include "game/level/game_manager.h"
#include "game/level/level_stats.h"
#include "game/level/ui_manager.h"
#include "game/level/user_cash_text.h"

void BindGameToConsole(console::ConsoleOptions& options) {
  using namespace silverback;
  // Slots not yet declared with SB_CLASS_FIELD; the others come from the type information.
  console::StaticFieldRegistry& fields = options.classFields;
  fields.Add("GameManager", "instance", GameManager::instance);
  fields.Add("UIManager", "instance", UIManager::instance);
  fields.Add("LevelStats", "instance", LevelStats::instance);
  fields.Add("PlayerHealth", "instance", PlayerHealth::instance);
  fields.Add("UserCashText", "instance", UserCashText::instance);
  fields.Add("MainMenuManager", "instance", MainMenuManager::instance);
  fields.Add("GorillaSelection", "instance", GorillaSelection::instance);
  fields.Add("ModeSelection", "instance", ModeSelection::instance);
  fields.Add("BluePrintManager", "instance", BluePrintManager::instance);
  fields.Add("BluePrintRewardByLevelWise", "instance", BluePrintRewardByLevelWise::instance);

  options.enums.Add<AdsLoadingStatus>("AdsLoadingStatus");
  options.enums.Add<AdPosition>("AdPosition");
  options.enums.Add<AttacksType>("AttacksType");
}
