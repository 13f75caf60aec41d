#include "game/combat/connect_weapon_hooks.h"

#include <optional>

#include "game/combat/player_health.h"
#include "game/level/ui_manager.h"
#include "kits/weapons/weapon_hooks.h"

namespace silverback {

void ConnectWeaponHooks(engine::Engine& engine) {
  auto& hooks = engine.Service<kits::weapons::WeaponHooks>();
  // The hooks are this engine's, and so is the player they reach.
  engine::Engine* game = &engine;
  hooks.damagePlayer = [game](float damage) {
    // Once the visit's end panel is up the level is decided: shots still in the air, or fired
    // by police who have not stopped, no longer turn a won level into a death behind the panel.
    if (const UIManager* hud = UIManager::instance(*game).get(); hud && !hud->gameOverOnce) return;
    if (PlayerHealth* player = PlayerHealth::instance(*game).get()) player->Health(damage);
  };
  hooks.playerHealth = [game]() -> std::optional<float> {
    const engine::Ref<PlayerHealth>& player = PlayerHealth::instance(*game);
    if (!player || !player->cc) return std::nullopt;
    return player->cc->currentHealth();
  };
}

}  // namespace silverback
