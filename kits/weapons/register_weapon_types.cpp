/*
 * Adds the kit's two component types, EnemyAim and Projectile, to the caller's registry.
 */
#include "kits/weapons/register_weapon_types.h"

#include "kits/weapons/enemy_aim.h"
#include "kits/weapons/projectile.h"

namespace kits::weapons {

void RegisterWeaponTypes(engine::TypeRegistry& types) {
  types.Add<EnemyAim>();
  types.Add<Projectile>();
}

}  // namespace kits::weapons
