#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "kits/character/health_controller.h"

namespace silverback {

// The game's side of the gorilla's health, which the character kit holds: sets it up when the
// level starts, applies damage and keeps the HUD health bar in step. Never clamps the value and
// never ends the level itself.
class PlayerHealth : public engine::Behaviour {
  SB_COMPONENT(PlayerHealth, engine::Behaviour)
 public:
  engine::Ref<engine::Image> healthFiller;
  int32_t maxHealth = 0;
  float minHealth = 0;
  static inline engine::Ref<PlayerHealth> instance;
  engine::Ref<kits::character::HealthController> cc;

  bool WantsFrameCalls() const override { return false; }
  void Fields(engine::FieldVisitor& v) override {
    v("healthFiller", healthFiller);
    v("maxHealth", maxHealth);
    v("minHealth", minHealth);
    v("cc", cc);
  }

  void Start() override;
  // Hurts the gorilla by `damage` (a negative damage heals) and tweens the bar to the new share.
  void Health(float damage);
};

}  // namespace silverback
