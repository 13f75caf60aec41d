#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

SB_DEFINE_COMPONENT(Collider) {}
SB_DEFINE_COMPONENT(BoxCollider) {}
SB_DEFINE_COMPONENT(SphereCollider) {}
SB_DEFINE_COMPONENT(CapsuleCollider) {}

void Collider::Fields(FieldVisitor& v) {
  v("isTrigger", isTrigger_);
  v("center", shape_.center);
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("size", shape_.size);
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", shape_.radius);
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", shape_.radius);
  v("height", shape_.height);
  v("direction", shape_.direction);
}

void Collider::OnEnable() {
  Physics(engine()).Add(*this);
}

void Collider::OnDisable() {
  if (auto* world = engine().GetSystem<PhysicsWorld>()) world->Remove(*this);
}

void Collider::Edited() {
  if (worldId_ == 0) return;
  if (auto* world = engine().GetSystem<PhysicsWorld>()) world->ComponentEdited();
}

Rigidbody* Collider::attachedRigidbody() const {
  return GetComponentInParent<Rigidbody>();
}

Vector3 Collider::worldCenter() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * Vector3::Scale(shape_.center, t.lossyScale());
}

Quaternion Collider::worldRotation() const {
  return transform().rotation();
}

Vector3 Collider::worldScale() const {
  return transform().lossyScale();
}

}  // namespace engine
