#include "game/ads/register_ads_types.h"

#include "game/ads/loading_ads.h"

namespace silverback {

// Handler is abstract; its implementation registers itself where it is written.
void RegisterAdsTypes(engine::TypeRegistry& types) {
  types.Add<LoadingAds>();
}

}  // namespace silverback
