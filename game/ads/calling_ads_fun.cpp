/*
 * Both steps look up the facade for themselves, since it may vanish during the delay; loadInt is
 * invoked by name.
 */
#include "game/ads/calling_ads_fun.h"

#include "game/ads/handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(callingAdsFun);

void callingAdsFun::OnEnable() {
  if (Handler* handler = FindAdFacade(engine())) handler->ShowInterstitialAd();
  Invoke("loadInt", 0.5f);
}

void callingAdsFun::loadInt() {
  if (Handler* handler = FindAdFacade(engine())) handler->LoadInterstitialAd();
}

}  // namespace silverback
