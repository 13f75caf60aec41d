/*
 * Enabling requests the medium banner at the bottom left, then hides the first small one; without
 * a facade both requests are skipped.
 */
#include "game/ads/showing_bigbanner_game_play.h"

#include "game/ads/handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(showingBigbannerGamePlay);

void showingBigbannerGamePlay::OnEnable() {
  if (Handler* handler = FindAdFacade(engine())) handler->ShowMediumBanner(AdPosition::BottomLeft);
  if (Handler* handler = FindAdFacade(engine())) handler->Hide_SmallBanner1Event();
}

}  // namespace silverback
