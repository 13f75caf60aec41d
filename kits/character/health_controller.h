#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace kits::character {

// The health of a character: a current health and a maximum. Setting the current health runs the
// change handling: the character is dead while the value is zero or below and alive again as soon
// as it is set above zero. Neither bound is enforced: the value may go below zero or above the
// maximum, and the maximum is only read by whoever shows the health.
class HealthController : public engine::Behaviour {
  SB_COMPONENT(HealthController, engine::Behaviour)
 public:
  SB_FIELD(int32_t, maxHealth) = 100;

 private:
  SB_FIELD(float, _currentHealth) = 100;

 public:
  // After every set, with the new current health as a float.
  SB_FIELD(engine::Event, onChangeHealth);
  // After a set that turns a living character dead, once per death.
  SB_FIELD(engine::Event, onDead);

  void Awake() override;

  SB_METHOD(float, currentHealth)() const { return _currentHealth; }
  SB_METHOD(void, SetCurrentHealth)(float value);
  SB_METHOD(bool, isDead)() const { return isDead_; }

 private:
  bool isDead_ = false;
};

}  // namespace kits::character
