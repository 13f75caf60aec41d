#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class PhysicsWorld;

// How AddForce and AddTorque act: Force and Acceleration over the next physics step, Impulse and
// VelocityChange at once. Force and Impulse are divided by the mass.
enum class ForceMode : int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

template <>
struct EnumNames<ForceMode> {
  static constexpr std::array<EnumName, 4> value{
      {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}}};
};

// Puts its object under the physics simulation. The colliders on its object and on descendants
// without a nearer rigid body make up its shape, placed as they stand when they join it (triggers
// among them keep following their own transforms); each physics step writes the body's position
// and rotation back to the transform. A kinematic body is moved only by its transform (or
// MovePosition) and pushes dynamic bodies without being pushed.
class Rigidbody final : public Component {
  SB_COMPONENT(Rigidbody, Component)
 public:
  void OnEnable() override;
  void OnDisable() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular damping per second, as fractions of velocity lost.
  float drag() const { return drag_; }
  void SetDrag(float drag) {
    drag_ = drag;
    Edited();
  }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) {
    angularDrag_ = drag;
    Edited();
  }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) {
    useGravity_ = use;
    Edited();
  }
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    Edited();
  }
  // Bodies of the same group above 0 pass through one another (the pieces of a break); 0, the
  // default, is no group.
  int32_t collisionGroup() const { return collisionGroup_; }
  void SetCollisionGroup(int32_t group) {
    collisionGroup_ = group;
    Edited();
  }
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    Edited();
  }

  // In world space; angular velocity in radians per second.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);

  // Relative to the transform's origin, in its rotated frame. Until set, the centre of the
  // colliders' volumes.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // Moves the body to the pose during the next physics step (kinematic bodies push on the way).
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;
  void WakeUp();
  // Stops a dynamic body and lets it sleep now rather than after resting a while; a touch or a
  // push wakes it as usual.
  void Sleep();

  // Physics side.
  const std::optional<Vector3>& customCenterOfMass() const { return customCenterOfMass_; }
  std::optional<Vector3> TakeMovePosition() { return std::exchange(movePosition_, std::nullopt); }
  std::optional<Quaternion> TakeMoveRotation() {
    return std::exchange(moveRotation_, std::nullopt);
  }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* World() const;
  // After a setter: the physics world looks at the body again before its next query.
  void Edited();
  // A field as the field list hands it out: whoever walks the list may write it (see Collider).
  template <class T>
  T& Listed(T& field) {
    Edited();
    return field;
  }

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  int32_t collisionGroup_ = 0;
  SB_FIELD_OF("mass", Listed(mass_));
  SB_FIELD_OF("drag", Listed(drag_));
  SB_FIELD_OF("angularDrag", Listed(angularDrag_));
  SB_FIELD_OF("useGravity", Listed(useGravity_));
  SB_FIELD_OF("isKinematic", Listed(isKinematic_));
  SB_FIELD_OF("freezeRotation", Listed(freezeRotation_));
  std::optional<Vector3> customCenterOfMass_;
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  // Kept while the body is out of the world, and handed to it on entry.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  uint64_t worldId_ = 0;
};

}  // namespace engine
