#pragma once

#include "engine/core/component.h"

namespace silverback {

// Shows an interstitial each time its panel is shown, and asks for the next one 0.5 s later.
class callingAdsFun : public engine::Behaviour {
  SB_COMPONENT(callingAdsFun, engine::Behaviour)
 public:
  void OnEnable() override;
  SB_METHOD(void, loadInt)();
};

}  // namespace silverback
