/*
 * Fills two callbacks of the weapon kit's hook service, both of which look up
 * PlayerHealth::instance at each call and so follow whichever instance is published then.
 */
#include "game/combat/connect_weapon_hooks.h"

#include <optional>

#include "game/combat/player_health.h"
#include "kits/weapons/weapon_hooks.h"

namespace silverback {

void ConnectWeaponHooks(engine::Engine& engine) {
  auto& hooks = engine.Service<kits::weapons::WeaponHooks>();
  hooks.damagePlayer = [](float damage) {
    if (PlayerHealth::instance) PlayerHealth::instance->Health(damage);
  };
  hooks.playerHealth = []() -> std::optional<float> {
    const engine::Ref<PlayerHealth>& player = PlayerHealth::instance;
    // An instance without cc has no health to read, so it is reported like no player at all.
    if (!player || !player->cc) return std::nullopt;
    return player->cc->currentHealth();
  };
}

}  // namespace silverback
