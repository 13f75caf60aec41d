/*
 * Registers three game enumerations in the console options, each under the name that can prefix
 * its members.
 */
#include "app/console_bindings.h"

#include "game/ads/ads_loading_status.h"
#include "game/combat/hit_damage.h"

void BindGameToConsole(console::ConsoleOptions& options) {
  using namespace silverback;
  options.enums.Add<AdsLoadingStatus>("AdsLoadingStatus");
  options.enums.Add<AdPosition>("AdPosition");
  options.enums.Add<AttacksType>("AttacksType");
}
