#pragma once

#include "engine/core/engine.h"

namespace kits::weapons {

// An enemy's gun: each frame it turns its object to face the object tagged "Player" and, while
// that object is within `range`, fires a copy of `projectile` from `muzzle` every `fireRate`
// seconds. Before aiming, each frame, it reads WeaponHooks::playerHealth; once that reports zero
// or below it disables itself and logs "down", so it stops aiming and firing.
class EnemyAim final : public engine::Behaviour {
  SB_COMPONENT(EnemyAim, engine::Behaviour)
 public:
  static constexpr const char* kPlayerTag = "Player";

  // The shot template; without one the gun only aims.
  SB_FIELD(engine::Ref<engine::GameObject>, projectile);
  // Where shots leave from; the gun's own object when unset.
  SB_FIELD(engine::Ref<engine::Transform>, muzzle);
  SB_FIELD(float, fireRate) = 1;  // seconds between shots
  SB_FIELD(float, range) = 60;
  // Added to the player's position to get the point aimed at (the chest rather than the feet).
  SB_FIELD(engine::Vector3, aimOffset){0, 1, 0};

  void Update() override;

  // Fires one shot at the point now, whatever the cooldown; null without a template.
  engine::GameObject* Fire(engine::Vector3 aimPoint);

 private:
  engine::Ref<engine::GameObject> target_;
  float cooldown_ = 0;
};

}  // namespace kits::weapons
