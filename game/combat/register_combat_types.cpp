/*
 * Adds the combat behaviours to the registry, one call per class. The class is passed as a
 * template argument, so the header of each is included above, and a further behaviour needs both
 * an include and an Add line. Powers and SceneRequirement are not components, so they do not
 * belong in this list.
 */
#include "game/combat/register_combat_types.h"

#include "game/combat/attack_swing.h"
#include "game/combat/audio_gorilla_walking.h"
#include "game/combat/decrease_player_health.h"
#include "game/combat/disable_hit_image.h"
#include "game/combat/find_closest_heli.h"
#include "game/combat/findclosest_enemy.h"
#include "game/combat/hit_damage.h"
#include "game/combat/increase_collider_size.h"
#include "game/combat/on_collision.h"
#include "game/combat/player_health.h"
#include "game/combat/point_state.h"
#include "game/combat/powers_controller.h"
#include "game/combat/shake_cam.h"
#include "game/combat/show_hit_image.h"

namespace silverback {

void RegisterCombatTypes(engine::TypeRegistry& types) {
  types.Add<PlayerHealth>();
  types.Add<DecreasePlayerHealth>();
  types.Add<OnCollision>();
  types.Add<IncreaseColliderSize>();
  types.Add<DisableHitImage>();
  types.Add<AudioGorillaWalking>();
  types.Add<ShowHitImage>();
  types.Add<HitDamage>();
  types.Add<AttackSwing>();
  types.Add<PowersController>();
  types.Add<ShakeCam>();
  types.Add<pointState>();
  types.Add<FindclosestEnemy>();
  types.Add<FindClosestHeli>();
}

}  // namespace silverback
