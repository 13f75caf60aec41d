#include "game/ads/rewarded_offer.h"

#include "engine/core/engine.h"
#include "game/ads/handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(RewardedOffer);

void RewardedOffer::Offer() {
  Handler* handler = FindAdFacade(engine());
  if (!handler) return;
  // A weak handle: a reward paid after this panel's scene is gone is dropped.
  handler->ShowRewardedAdsBoth([self = engine::Ref<RewardedOffer>(this)] {
    if (self) self->onRewarded.Invoke({}, &self->engine().log());
  });
}

}  // namespace silverback
