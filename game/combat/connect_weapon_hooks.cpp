#include "game/combat/connect_weapon_hooks.h"

#include <optional>

#include "game/combat/player_health.h"
#include "kits/weapons/weapon_hooks.h"

namespace silverback {

void ConnectWeaponHooks(engine::Engine& engine) {
  auto& hooks = engine.Service<kits::weapons::WeaponHooks>();
  // The hooks are this engine's, and so is the player they reach.
  engine::Engine* game = &engine;
  hooks.damagePlayer = [game](float damage) {
    if (PlayerHealth* player = PlayerHealth::instance(*game).get()) player->Health(damage);
  };
  hooks.playerHealth = [game]() -> std::optional<float> {
    const engine::Ref<PlayerHealth>& player = PlayerHealth::instance(*game);
    if (!player || !player->cc) return std::nullopt;
    return player->cc->currentHealth();
  };
}

}  // namespace silverback
