/*
 * Enters a collider into the physics world while it is enabled, passes on edits made meanwhile,
 * and derives the shape's world placement from the object's transform.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

SB_DEFINE_COMPONENT(Collider);
SB_DEFINE_COMPONENT(BoxCollider);
SB_DEFINE_COMPONENT(SphereCollider);
SB_DEFINE_COMPONENT(CapsuleCollider);

void Collider::OnEnable() {
  Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  if (auto* world = engine().FindService<PhysicsWorld>()) world->Remove(*this);
}

void Collider::Edited() {
  // With id 0 the world holds no record to refresh; the edit just stays in the field.
  if (worldId_ == 0) return;
  if (auto* world = engine().FindService<PhysicsWorld>()) world->ComponentEdited(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return GetComponentInParent<Rigidbody>();
}

Vector3 Collider::worldCenter() const {
  const Transform& t = transform();
  // Scale comes before rotation: centre (1,0,0), scale 2, a half turn about y and position (5,0,0)
  // give (3,0,0).
  return t.position() + t.rotation() * Vector3::Scale(shape_.center, t.lossyScale());
}

Quaternion Collider::worldRotation() const {
  return transform().rotation();
}

Vector3 Collider::worldScale() const {
  return transform().lossyScale();
}

}  // namespace engine
