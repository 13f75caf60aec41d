#pragma once

#include "engine/core/component.h"

namespace silverback {

// Swaps the banners while its panel is up: the medium rectangle instead of the first small
// banner, and back when the panel goes.
class showingBigbanner : public engine::Behaviour {
  SB_COMPONENT(showingBigbanner, engine::Behaviour)
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace silverback
