#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;
};

// The physics world of an engine, on Bullet: the colliders and rigid bodies of the live scenes,
// world gravity and the layer collision matrix. Each fixed step it moves the bodies, writes them
// back to their transforms and makes the entry calls:
//
// - OnCollisionEnter, once when two colliders start touching, on every component of both objects
//   (and of the objects of their rigid bodies), disabled behaviours included. Collision.collider is
//   the other collider and Collision.gameObject the object of its rigid body (or its own);
//   contacts come deepest first, each normal pointing from the other collider towards the
//   receiver; relativeVelocity is the other's velocity less the receiver's, before the step.
//   Only pairs with a non-kinematic body on at least one side collide.
// - OnTriggerEnter(other), once when a trigger and another collider start to overlap, on the same
//   components. A trigger pair needs a rigid body (kinematic or not) on at least one side.
//
// Nothing is called for inactive objects or disabled colliders, also when they become so during
// the calls of the same step.
class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);

  // The layer collision matrix: every pair of layers collides until told otherwise.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  // By layer name (engine.layers()); unknown names are ignored.
  void IgnoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // The nearest collider along the ray, among the layers of the mask.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    uint32_t layerMask = kAllLayers, bool hitTriggers = true);

  // Visits each collider whose bounds touch the box from `min` to `max`, among the layers of the
  // mask, until `visit` returns false. Bounds are a little larger than the shapes (and round a
  // moved object, larger still): a collider not visited cannot be met by a ray that stays in the
  // box, so a caller with several rays there can learn at once that none would hit.
  void ForEachColliderNear(Vector3 min, Vector3 max, uint32_t layerMask, bool includeTriggers,
                           const std::function<bool(Collider&)>& visit);

  // Entry calls made directly, as the simulation would make them (for the console and tests).
  // The target's components receive the call with `other`; when the target has an enabled
  // collider, other's side receives the mirrored call as well. Contacts are as the target sees
  // them. Nothing happens for an inactive target.
  void DeliverTriggerEnter(GameObject& target, Collider& other);
  void DeliverCollisionEnter(GameObject& target, Collider& other,
                             std::vector<ContactPoint> contacts);

  // What is in the world now.
  int colliderCount() const;
  int bodyCount() const;
  // The objects Bullet holds for them: bodies, colliders with an object of their own, and the
  // groups that static colliders at rest share (what Bullet's step walks).
  int simulatedObjectCount() const;
  // How many times a collider or body has been brought up to date with a transform that changed
  // (or moved by MovePosition) since it last was. Transforms that nothing touched cost nothing, and
  // bodies written back by a step do not count. Queries leave moved records to the next step.
  uint64_t poseSyncCount() const;

  // One simulation step of dt seconds with its entry calls (the engine calls it each fixed step).
  void Step(double dt);
  void FixedStep(double dt) override { Step(dt); }
  // Bullet's own step alone: no change is picked up, nothing written back, no call made. What the
  // simulation costs by itself (the benchmarks weigh a frame against it).
  void SimulateOnly(double dt);

  // Component side: colliders and bodies enter when enabled and leave when disabled, and say when
  // a setter (or a walk of their field list) may have changed them, and when a body was asked to
  // move; the next step looks at what they name, and nothing else.
  void ComponentEdited(Collider& collider);
  void ComponentEdited(Rigidbody& body);
  void MoveAsked(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  // Body state, for Rigidbody.
  Vector3 Velocity(const Rigidbody& body) const;
  void SetVelocity(Rigidbody& body, Vector3 velocity);
  Vector3 AngularVelocity(const Rigidbody& body) const;
  void SetAngularVelocity(Rigidbody& body, Vector3 velocity);
  Vector3 CenterOfMass(const Rigidbody& body);
  void ApplyForce(Rigidbody& body, Vector3 force, ForceMode mode);
  void ApplyForceAtPosition(Rigidbody& body, Vector3 force, Vector3 worldPoint, ForceMode mode);
  void ApplyTorque(Rigidbody& body, Vector3 torque, ForceMode mode);
  bool IsSleeping(const Rigidbody& body) const;
  void WakeUp(Rigidbody& body);
  void Sleep(Rigidbody& body);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
