#pragma once

#include "engine/core/component.h"

namespace silverback {

// Shows the medium-rectangle banner each time its panel is shown.
class ShowBigBanner : public engine::Behaviour {
  SB_COMPONENT(ShowBigBanner, engine::Behaviour)
 public:
  void OnEnable() override;
};

}  // namespace silverback
