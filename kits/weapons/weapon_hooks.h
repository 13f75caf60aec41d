#pragma once

#include <functional>
#include <optional>

#include "engine/core/engine.h"

namespace kits::weapons {

// Where the weapon kit meets the game: the game connects these once, for its engine. Unset hooks
// are skipped.
class WeaponHooks final : public engine::EngineSystem {
 public:
  // The player's current health, or nothing while there is no player to read it from.
  std::function<std::optional<float>()> playerHealth;
  // Hurts the player by the damage of one projectile.
  std::function<void(float damage)> damagePlayer;
};

}  // namespace kits::weapons
