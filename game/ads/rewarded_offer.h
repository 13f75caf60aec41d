#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace silverback {

// A reward paid through a rewarded ad: Offer shows the next rewarded kind through the ad facade,
// and `onRewarded` runs when the facade pays the reward. With no facade, or nothing to show,
// nothing is paid.
class RewardedOffer : public engine::Behaviour {
  SB_COMPONENT(RewardedOffer, engine::Behaviour)
 public:
  SB_FIELD(engine::Event, onRewarded);

  // Bound to the control that offers the reward.
  SB_METHOD(void, Offer)();
};

}  // namespace silverback
