#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace silverback {

// Hit points of a destructible building. A target building is armed with 200 health and its
// animations one second after it starts, once its level record has marked it.
class Health : public engine::Behaviour {
  SB_COMPONENT(Health, engine::Behaviour)
 public:
  SB_FIELD(std::int32_t, health) = 0;
  SB_FIELD(bool, targetedBuilding) = false;
  SB_FIELD(engine::Ref<engine::Image>, HealthFiller);

  void Start() override;
  SB_METHOD(void, TargetedCheck)();
  SB_METHOD(void, ImageFillerValue)(std::int32_t damage);
};

}  // namespace silverback
