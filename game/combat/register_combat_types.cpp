#include "game/combat/register_combat_types.h"

#include "game/combat/audio_gorilla_walking.h"
#include "game/combat/decrease_player_health.h"
#include "game/combat/disable_hit_image.h"
#include "game/combat/increase_collider_size.h"
#include "game/combat/on_collision.h"
#include "game/combat/player_health.h"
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
}

}  // namespace silverback
