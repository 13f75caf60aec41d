/*
 * Hands the scene's health figures to the gorilla's kit controller at start, then passes damage
 * through that controller, which holds the running value.
 */
#include "game/combat/player_health.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace silverback {

SB_DEFINE_COMPONENT(PlayerHealth);

void PlayerHealth::Start() {
  instance() = this;
  engine::GameObject* gorilla = engine().Find("GorillaPlayer");
  cc = gorilla ? gorilla->GetComponent<kits::character::HealthController>() : nullptr;
  // minHealth is the starting health here, not a floor.
  cc->SetCurrentHealth(minHealth);
  cc->maxHealth = maxHealth;
}

void PlayerHealth::Health(float damage) {
  cc->SetCurrentHealth(cc->currentHealth() - damage);
  engine::FillTo(*healthFiller, cc->currentHealth() / static_cast<float>(cc->maxHealth), 0.5f);
}

}  // namespace silverback
