#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A collider's geometry in its object's local space, before the object's scale is applied.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 center;
  Vector3 size = Vector3::one();  // box
  float radius = 0.5f;            // sphere and capsule
  float height = 2;               // capsule, end to end
  int32_t direction = 1;          // capsule axis: 0 x, 1 y, 2 z
  bool operator==(const ColliderShape&) const = default;
};

// The part of a scene object that physics touches. Without a rigid body on its object or an
// ancestor it is static; with one it moves with that body. A trigger reports entries and never
// pushes. A collider takes part while its object is active and it is enabled.
class Collider : public Component {
  SB_COMPONENT(Collider, Component)
 public:
  void OnEnable() override;
  void OnDisable() override;

  void SetEnabled(bool enabled) { SetEnabledFlag(enabled); }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    Edited();
  }
  Vector3 center() const { return shape_.center; }
  void SetCenter(Vector3 center) {
    shape_.center = center;
    Edited();
  }

  // The rigid body this collider moves with (on its object or the nearest ancestor), or null.
  Rigidbody* attachedRigidbody() const;

  const ColliderShape& shape() const { return shape_; }
  // World placement of the shape: the centre and the rotation, and the object's scale.
  Vector3 worldCenter() const;
  Quaternion worldRotation() const;
  Vector3 worldScale() const;

 protected:
  explicit Collider(ColliderShape::Kind kind) { shape_.kind = kind; }
  // After a setter: the physics world looks at the collider again before its next query.
  void Edited();
  // A field as the field list hands it out. Whoever walks the list (a scene file, the console, a
  // copy) may write it, so the walk counts as an edit.
  template <class T>
  T& Listed(T& field) {
    Edited();
    return field;
  }
  ColliderShape shape_;

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  SB_FIELD_OF("isTrigger", Listed(isTrigger_));
  SB_FIELD_OF("center", Listed(shape_.center));
  uint64_t worldId_ = 0;  // its record in the physics world while it takes part
};

class BoxCollider final : public Collider {
  SB_COMPONENT(BoxCollider, Collider)
 public:
  BoxCollider() : Collider(ColliderShape::Kind::Box) {}
  SB_FIELD_OF("size", Listed(shape_.size));

  Vector3 size() const { return shape_.size; }
  void SetSize(Vector3 size) {
    shape_.size = size;
    Edited();
  }
};

class SphereCollider final : public Collider {
  SB_COMPONENT(SphereCollider, Collider)
 public:
  SphereCollider() : Collider(ColliderShape::Kind::Sphere) {}
  SB_FIELD_OF("radius", Listed(shape_.radius));

  float radius() const { return shape_.radius; }
  // Takes effect at the next physics step or query, also while the collider is in the world.
  void SetRadius(float radius) {
    shape_.radius = radius;
    Edited();
  }
};

class CapsuleCollider final : public Collider {
  SB_COMPONENT(CapsuleCollider, Collider)
 public:
  CapsuleCollider() : Collider(ColliderShape::Kind::Capsule) {}
  SB_FIELD_OF("radius", Listed(shape_.radius));
  SB_FIELD_OF("height", Listed(shape_.height));
  SB_FIELD_OF("direction", Listed(shape_.direction));

  float radius() const { return shape_.radius; }
  void SetRadius(float radius) {
    shape_.radius = radius;
    Edited();
  }
  float height() const { return shape_.height; }
  void SetHeight(float height) {
    shape_.height = height;
    Edited();
  }
  // 0 x, 1 y, 2 z.
  int32_t direction() const { return shape_.direction; }
  void SetDirection(int32_t axis) {
    shape_.direction = axis;
    Edited();
  }
};

}  // namespace engine
