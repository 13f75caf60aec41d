/*
 * Filters both kinds of touch by the "Player" tag and passes the whole object to the fracturer. No
 * state is kept between touches, so each one that gets past the filter calls Explosion again.
 */
#include "game/combat/on_collision.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "kits/fracture/mesh_fracturer.h"

namespace silverback {

SB_DEFINE_COMPONENT(OnCollision);

void OnCollision::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  Log("PlayerDetect");
  Explosion();
}

void OnCollision::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  Log("PlayerTRigger");
  Explosion();
}

void OnCollision::Explosion() {
  kits::fracture::MeshFracturer::Instance(engine()).Explode(gameObject());
  Log("ExploderCall");
}

}  // namespace silverback
