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
  SB_FIELD(engine::Ref<engine::Image>, healthFiller);
  SB_FIELD(int32_t, maxHealth) = 0;
  SB_FIELD(float, minHealth) = 0;
  SB_CLASS_FIELD(engine::Ref<PlayerHealth>, instance);
  SB_FIELD(engine::Ref<kits::character::HealthController>, cc);

  void Start() override;
  // Hurts the gorilla by `damage` (a negative damage heals) and tweens the bar to the new share.
  SB_METHOD(void, Health)(float damage);
};

}  // namespace silverback
