/*
 * Turns a collision with an object tagged "Player" into a damage call on the published
 * PlayerHealth; without an instance the contact is only logged.
 */
#include "game/combat/decrease_player_health.h"

#include "engine/core/game_object.h"
#include "game/combat/player_health.h"

namespace silverback {

SB_DEFINE_COMPONENT(DecreasePlayerHealth);

void DecreasePlayerHealth::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  Log("playerDetect");
  if (PlayerHealth::instance(engine())) PlayerHealth::instance(engine())->Health(damageToPlayer);
}

}  // namespace silverback
