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
  std::int32_t health = 0;
  bool targetedBuilding = false;
  engine::Ref<engine::Image> HealthFiller;

  void Fields(engine::FieldVisitor& v) override {
    v("health", health);
    v("targetedBuilding", targetedBuilding);
    v("HealthFiller", HealthFiller);
  }
  bool WantsFrameCalls() const override { return false; }

  void Start() override;
  void TargetedCheck();
  void ImageFillerValue(std::int32_t damage);
};

}  // namespace silverback
