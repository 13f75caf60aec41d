/*
 * Fills the console options with the game's class-wide variables and enumerations, so that scripts
 * can reach them by name. Variables are registered by reference and looked at only when a script
 * asks, so binding reads no game state and later changes show through. The ad manager's entries
 * are added by a helper, which also exposes some lists as read-only lengths. The options must be
 * bound before they are handed to the console.
 */
#include "app/console_bindings.h"

#include "game/ads/admob_ads_manager.h"
#include "game/ads/ads_loading_status.h"
#include "game/ads/cp_manager.h"
#include "game/ads/handler.h"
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

namespace {

// The ad manager's class-wide state: tiers, loaded flags, the diagnostic switch, and the length
// of each pending-fallback list.
void AddAdManagerFields(console::StaticFieldRegistry& fields) {
  using silverback::AdmobAdsManager;
  // Each name is a plain string that the compiler cannot check against the member beside it.
  // Renaming a member therefore leaves the script name as it was, and scripts keep working until
  // the string changes too.
  const char* manager = "AdmobAdsManager";
  fields.Add(manager, "isSmallBannerLoadedFirst", AdmobAdsManager::isSmallBannerLoadedFirst);
  fields.Add(manager, "isSmallBannerLoadedSecond", AdmobAdsManager::isSmallBannerLoadedSecond);
  fields.Add(manager, "isMediumBannerLoaded", AdmobAdsManager::isMediumBannerLoaded);
  fields.Add(manager, "Interstitial_HighEcpm", AdmobAdsManager::Interstitial_HighEcpm);
  fields.Add(manager, "VantorAds", AdmobAdsManager::VantorAds);
  fields.Add(manager, "FirstBanner_Medium_Ecpm", AdmobAdsManager::FirstBanner_Medium_Ecpm);
  fields.Add(manager, "FirstBanner_Low_Ecpm", AdmobAdsManager::FirstBanner_Low_Ecpm);
  fields.Add(manager, "SecondBanner_Medium_Ecpm", AdmobAdsManager::SecondBanner_Medium_Ecpm);
  fields.Add(manager, "SecondBanner_Low_Ecpm", AdmobAdsManager::SecondBanner_Low_Ecpm);
  fields.Add(manager, "MediumBanner_Medium_Ecpm", AdmobAdsManager::MediumBanner_Medium_Ecpm);
  fields.Add(manager, "MediumBanner_Low_Ecpm", AdmobAdsManager::MediumBanner_Low_Ecpm);
  fields.Add(manager, "RewardVideo_High_Ecpm", AdmobAdsManager::RewardVideo_High_Ecpm);
  fields.Add(manager, "VantorRewarded", AdmobAdsManager::VantorRewarded);
  fields.Add(manager, "Logs", AdmobAdsManager::Logs);
  // Builds a getter for one list. The inner lambda refers to the vector itself, not to the
  // parameter, so it stays valid after count returns as long as the vector lives; the class-wide
  // lists passed below do. The size is taken at each read: a list holding three loads gives 3, and
  // 2 once one is removed. The cast picks the 32-bit integer form of Value.
  const auto count = [](const std::vector<silverback::PendingLoad>& list) {
    return [&list] { return engine::Value(static_cast<int32_t>(list.size())); };
  };
  // Getters have no slot, so a script can read these lengths but has nothing to assign through.
  fields.AddGetter(manager, "Int_Vantor", count(AdmobAdsManager::Int_Vantor));
  fields.AddGetter(manager, "First_Small_Banner_Low_Ecpm",
                   count(AdmobAdsManager::First_Small_Banner_Low_Ecpm));
  fields.AddGetter(manager, "Second_Small_banner_Low_Ecpm",
                   count(AdmobAdsManager::Second_Small_banner_Low_Ecpm));
  fields.AddGetter(manager, "MediumbannerLowEcpm", count(AdmobAdsManager::MediumbannerLowEcpm));
  fields.AddGetter(manager, "RewardVideo_Vantor", count(AdmobAdsManager::RewardVideo_Vantor));
}

}  // namespace

void BindGameToConsole(console::ConsoleOptions& options) {
  using namespace silverback;
  console::StaticFieldRegistry& fields = options.classFields;
  // The slot refers to the pointer variable, not to the object it points at now. An instance that
  // is null here, or replaced later, is still read correctly when a script names it.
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

  fields.Add("Handler", "rAdStatus", Handler::rAdStatus);
  fields.Add("Handler", "riAdStatus", Handler::riAdStatus);
  fields.Add("Handler", "iAdStatus", Handler::iAdStatus);
  fields.Add("Handler", "smallBannerStatus", Handler::smallBannerStatus);
  fields.Add("Handler", "small2ndBannerStatus", Handler::small2ndBannerStatus);
  fields.Add("Handler", "mediumBannerStatus", Handler::mediumBannerStatus);

  fields.Add("cpManager", "instance", cpManager::instance);
  AddAdManagerFields(fields);

  // Members of these three can be written bare while no other registered enumeration has the same
  // member name. Adding an enumeration that shares one makes the bare form ambiguous, and scripts
  // then need the Enum.Member form.
  options.enums.Add<AdsLoadingStatus>("AdsLoadingStatus");
  options.enums.Add<AdPosition>("AdPosition");
  options.enums.Add<AttacksType>("AttacksType");
}
