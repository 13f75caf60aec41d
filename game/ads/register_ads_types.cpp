/*
 * Adds the ad components to the type registry, as one step of RegisterGameTypes during boot. The
 * list holds concrete component classes, each with its own include above. Logging has no entry
 * because it is a plain class with one static function. A new ad component needs both an include
 * and an Add line here.
 */
#include "game/ads/register_ads_types.h"

#include "game/ads/ad_calling.h"
#include "game/ads/admob_ads_manager.h"
#include "game/ads/ads_call_invoke.h"
#include "game/ads/banner1_show.h"
#include "game/ads/calling_ads_fun.h"
#include "game/ads/cp_manager.h"
#include "game/ads/load_cp.h"
#include "game/ads/loading_ads.h"
#include "game/ads/rewarded_offer.h"
#include "game/ads/show_big_banner.h"
#include "game/ads/showing_bigbanner.h"
#include "game/ads/showing_bigbanner_game_play.h"
#include "game/ads/splash_panel.h"

namespace silverback {

// Handler is abstract; AdmobAdsManager is the facade the scenes carry.
void RegisterAdsTypes(engine::TypeRegistry& types) {
  types.Add<LoadingAds>();
  types.Add<AdmobAdsManager>();
  types.Add<AdCalling>();
  types.Add<Banner1Show>();
  types.Add<ShowBigBanner>();
  types.Add<showingBigbanner>();
  types.Add<showingBigbannerGamePlay>();
  types.Add<callingAdsFun>();
  types.Add<AdsCallInvoke>();
  types.Add<RewardedOffer>();
  types.Add<cpManager>();
  types.Add<LoadCp>();
  types.Add<SplashPanel>();
}

}  // namespace silverback
