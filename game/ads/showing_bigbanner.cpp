/*
 * Enabling shows the medium banner and hides the small one, and disabling reverses both. The
 * facade is looked up again for each request, so a missing one just skips it.
 */
#include "game/ads/showing_bigbanner.h"

#include "game/ads/handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(showingBigbanner);

void showingBigbanner::OnEnable() {
  if (Handler* handler = FindAdFacade(engine())) handler->ShowMediumBanner(AdPosition::BottomLeft);
  if (Handler* handler = FindAdFacade(engine())) handler->Hide_SmallBanner1Event();
}

void showingBigbanner::OnDisable() {
  if (Handler* handler = FindAdFacade(engine())) handler->HideMediumBannerEvent();
  if (Handler* handler = FindAdFacade(engine())) handler->Show_SmallBanner1();
}

}  // namespace silverback
