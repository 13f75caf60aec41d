#include "kits/character/health_controller.h"

#include "engine/core/engine.h"

namespace kits::character {

SB_DEFINE_COMPONENT(HealthController);

// A scene may start a character at zero health: it is dead from the start, without a death call.
void HealthController::Awake() {
  isDead_ = _currentHealth <= 0;
}

void HealthController::SetCurrentHealth(float value) {
  _currentHealth = value;
  const bool wasDead = isDead_;
  isDead_ = value <= 0;
  onChangeHealth.Invoke(engine::Value(value), &engine().log());
  if (isDead_ && !wasDead) onDead.Invoke({}, &engine().log());
}

}  // namespace kits::character
