/*
 * Passes a panel's ad controls on to the ad handler that FindAdFacade gives. The handler is looked
 * up anew for each call instead of being kept, and a call without one is skipped.
 */
#include "game/ads/ad_calling.h"

#include "game/ads/handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(AdCalling);

void AdCalling::Start() {
  LoadInterstitial();
  ShowSmartBanners();
}

void AdCalling::LoadInterstitial() {
  if (Handler* handler = FindAdFacade(engine())) handler->LoadInterstitialAd();
}

void AdCalling::ShowSmartBanners() {
  if (Handler* handler = FindAdFacade(engine())) handler->Show_SmallBanner1();
  if (Handler* handler = FindAdFacade(engine())) handler->Show_SmallBanner2();
}

void AdCalling::ShowInterstitial() {
  if (Handler* handler = FindAdFacade(engine())) handler->ShowInterstitialAd();
  // Scheduled by name, so the string must match the method's name. It is scheduled even when no
  // handler was found, as the lookup is repeated then.
  Invoke("LoadInterstitial", 0.5f);
}

void AdCalling::ShowSmartBanners1() {
  if (Handler* handler = FindAdFacade(engine())) handler->Show_SmallBanner1();
}

void AdCalling::HideSmartBanners1() {
  if (Handler* handler = FindAdFacade(engine())) handler->Hide_SmallBanner1Event();
}

void AdCalling::hidebigBanner() {
  if (Handler* handler = FindAdFacade(engine())) handler->HideMediumBannerEvent();
}

void AdCalling::ShowbigBanner() {
  if (Handler* handler = FindAdFacade(engine())) handler->ShowMediumBanner(AdPosition::BottomLeft);
  // Takes the first small banner down when the medium one is asked for; the second small banner is
  // left as it is.
  HideSmartBanners1();
}

}  // namespace silverback
