#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace silverback {

// Waits `delayInTime` seconds after it starts, and does nothing more.
class AdsCallInvoke : public engine::Behaviour {
  SB_COMPONENT(AdsCallInvoke, engine::Behaviour)
 public:
  SB_FIELD(float, delayInTime) = 0;

  void Start() override;
  SB_METHOD(engine::Routine, CallAds)();
};

}  // namespace silverback
