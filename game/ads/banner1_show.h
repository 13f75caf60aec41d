#pragma once

#include "engine/core/component.h"

namespace silverback {

// Shows the first small banner each time its panel is shown.
class Banner1Show : public engine::Behaviour {
  SB_COMPONENT(Banner1Show, engine::Behaviour)
 public:
  void OnEnable() override;
};

}  // namespace silverback
