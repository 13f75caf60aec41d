#pragma once

#include "engine/core/component.h"
#include "game/ads/handler.h"

namespace silverback {

// The short loading overlay behind which ShowInt shows an interstitial. Each activation asks for
// the interstitial 0.2 s later, runs Notify 0.1 s after that and closes itself 0.3 s
// (IsTimeScaled) or 0.4 s after activation, all in scaled time.
class LoadingAds : public engine::Behaviour {
  SB_COMPONENT(LoadingAds, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<Handler>, handler);
  // Stored by the last ShowInt; never cleared, so a later activation runs it again.
  SB_CLASS_FIELD(AfterLoading, Notify);
  SB_FIELD(bool, IsTimeScaled) = false;

  void OnEnable() override;
  SB_METHOD(void, ShowInt)();
  SB_METHOD(void, ShowNextScreen)();
  SB_METHOD(void, DisableLoading)();
};

}  // namespace silverback
