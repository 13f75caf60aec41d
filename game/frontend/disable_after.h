#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace silverback {

// Hides `NativeAds` 2 s of real time after its own object is shown, paused or not.
class DisableAfter : public engine::Behaviour {
  SB_COMPONENT(DisableAfter, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::GameObject>, NativeAds);

  void OnEnable() override;
  SB_METHOD(engine::Routine, DisableNativeAds)();
};

}  // namespace silverback
