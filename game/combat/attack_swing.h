#pragma once

#include "engine/core/component.h"

namespace silverback {

// A trigger volume of an attack that is live only for a short swing: its colliders are off
// until Swing switches them on for `swingTime` seconds. The object itself stays active, so the
// routines that its hit resolution starts run to their end. With `swingOnEnable` each
// activation of the object swings (an effect that hits as it appears).
class AttackSwing : public engine::Behaviour {
  SB_COMPONENT(AttackSwing, engine::Behaviour)
 public:
  SB_FIELD(float, swingTime) = 0.3f;
  SB_FIELD(bool, swingOnEnable) = false;

  void Awake() override;
  void OnEnable() override;

  // Switches the colliders on; a swing under way starts its time again.
  SB_METHOD(void, Swing)();
  SB_METHOD(void, EndSwing)();
  SB_METHOD(bool, swinging)() const { return swinging_; }

 private:
  void SetColliders(bool on);
  bool swinging_ = false;
};

}  // namespace silverback
