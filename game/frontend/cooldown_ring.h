#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace silverback {

// The ring round a power's button: while the button is away (the power winds up and cools
// down), the ring fills over `seconds` of game time, so the player sees when it comes back; it
// is empty while the button shows. The ring sits behind the button, in the same place, so
// nothing moves under the player's thumb.
class CooldownRing : public engine::Behaviour {
  SB_COMPONENT(CooldownRing, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::GameObject>, button);
  SB_FIELD(engine::Ref<engine::Image>, ring);
  SB_FIELD(float, seconds) = 3;

  void Update() override;

 private:
  float away_ = 0;
};

}  // namespace silverback
