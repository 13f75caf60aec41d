/*
 * Looks the facade up afresh on every enable; without one, nothing happens.
 */
#include "game/ads/banner1_show.h"

#include "game/ads/handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(Banner1Show);

void Banner1Show::OnEnable() {
  if (Handler* handler = FindAdFacade(engine())) handler->Show_SmallBanner1();
}

}  // namespace silverback
