#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace silverback {

// A short white flash over the solid parts an object draws, fading out on scaled time. Put on an
// object by the first hit that flashes it.
class HitFlash : public engine::Behaviour {
  SB_COMPONENT(HitFlash, engine::Behaviour)
 public:
  SB_FIELD(float, duration) = 0.18f;
  SB_FIELD(float, strength) = 0.85f;

  // Flashes the object, its children's renderers included; a flash already showing starts again.
  static void On(engine::GameObject& object);
  void Flash();
  void Update() override;

  // How far the flash still shows, 1 just after the hit and 0 once it is over.
  float remaining() const;

 private:
  void Apply(float amount);
  float left_ = 0;
};

}  // namespace silverback
