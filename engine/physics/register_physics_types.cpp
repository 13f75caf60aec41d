/*
 * Adds the three collider shapes and the rigid body to the type registry that the caller passes
 * in.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/core/type.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.Add<BoxCollider>();
  types.Add<SphereCollider>();
  types.Add<CapsuleCollider>();
  types.Add<Rigidbody>();
}

}  // namespace engine
