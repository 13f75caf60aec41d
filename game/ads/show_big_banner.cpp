/*
 * Asks the ad facade for the medium banner at the bottom left; without a facade it does nothing.
 */
#include "game/ads/show_big_banner.h"

#include "game/ads/handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(ShowBigBanner);

void ShowBigBanner::OnEnable() {
  if (Handler* handler = FindAdFacade(engine())) handler->ShowMediumBanner(AdPosition::BottomLeft);
}

}  // namespace silverback
