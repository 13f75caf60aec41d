#pragma once

#include "engine/core/component.h"

namespace silverback {

// Shows the medium rectangle instead of the first small banner each time its panel is shown.
// Hiding the panel leaves the medium rectangle up until another caller hides it.
class showingBigbannerGamePlay : public engine::Behaviour {
  SB_COMPONENT(showingBigbannerGamePlay, engine::Behaviour)
 public:
  void OnEnable() override;
};

}  // namespace silverback
