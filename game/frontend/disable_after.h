#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace silverback {

// Hides `NativeAds` 2 s of real time after its own object is shown, paused or not.
class DisableAfter : public engine::Behaviour {
  SB_COMPONENT(DisableAfter, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> NativeAds;

  bool WantsFrameCalls() const override { return false; }
  void Fields(engine::FieldVisitor& v) override { v("NativeAds", NativeAds); }

  void OnEnable() override;
  engine::Routine DisableNativeAds();
};

}  // namespace silverback
