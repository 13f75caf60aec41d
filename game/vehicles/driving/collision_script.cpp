/*
 * Hands a touched object tagged "Enemy" to the mesh fracturer; a collision without an object, or
 * with another tag, is ignored.
 */
#include "game/vehicles/driving/collision_script.h"

#include "engine/core/game_object.h"
#include "kits/fracture/mesh_fracturer.h"

namespace silverback {

SB_DEFINE_COMPONENT(CollisionScript);

void CollisionScript::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject.get();
  if (other && other->CompareTag("Enemy"))
    kits::fracture::MeshFracturer::Instance(engine()).Shatter(*other);
}

}  // namespace silverback
