#pragma once

// Inside of the physics world; only engine/physics sources include this (it brings in Bullet).

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// The user pointer of every Bullet object in the world: what the pair filter and the contact pass
// need to know about it.
struct PhysicsProxy {
  uint64_t colliderId = 0;  // a collider of its own; 0 for a body
  uint64_t bodyId = 0;      // the body it is or moves with; 0 for none
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;  // is, or moves with, a non-kinematic body
  // The object whose layer it takes: ray casts read the layer there, as it is now.
  Ref<GameObject> layerObject;
};

struct ColliderRecord {
  uint64_t id = 0;
  Ref<Collider> collider;
  std::unique_ptr<btCollisionShape> shape;
  ColliderShape builtShape;
  Vector3 builtScale;
  bool builtTrigger = false;
  uint64_t bodyId = 0;      // the body it belongs to, 0 for none
  bool inCompound = false;  // part of that body's shape (otherwise an object of its own)
  std::unique_ptr<btCollisionObject> object;
  PhysicsProxy proxy;
  Vector3 placedCenter;
  Quaternion placedRotation;
  uint64_t seenChange = 0;  // its transform's change count when last brought up to date
};

struct BodyRecord {
  uint64_t id = 0;
  Ref<Rigidbody> rigidbody;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> shape;  // compound of the members, or empty
  std::vector<uint64_t> members;            // compound children, in order
  std::vector<uint64_t> followers;          // its triggers, moved with its transform
  PhysicsProxy proxy;
  Vector3 centerOfMass;  // local, in the rotated frame of the transform
  std::optional<Vector3> builtCustomCenterOfMass;
  btVector3 inertia{1, 1, 1};
  // Settings as last given to Bullet.
  float mass = -1;
  bool kinematic = false;
  bool gravity = true;
  float drag = -1, angularDrag = -1;
  bool freezeRotation = false;
  bool moved = false;  // moved by MovePosition/MoveRotation this step
  Vector3 writtenPosition;
  Quaternion writtenRotation;
  uint64_t seenChange = 0;  // its transform's change count when last placed or written
  Vector3 velocityBeforeStep;
};

// Decides which pairs of Bullet objects may touch: the layer matrix and the rigid-body rules.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const std::array<uint32_t, 32>& collides) : collides_(collides) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const std::array<uint32_t, 32>& collides_;
};

// A new contact or overlap found by a step, waiting for its calls.
struct ContactEntry {
  Ref<Collider> a, b;
  bool trigger = false;
  std::vector<ContactPoint> contacts;  // as a sees them
  Vector3 velocityA, velocityB;
};

struct PhysicsWorld::Impl final : TransformFollower {
  explicit Impl(Engine& e);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Tokens the followed transforms are given: a body's record id, or a collider's with this bit.
  static constexpr uint64_t kColliderToken = uint64_t{1} << 63;
  void FollowedTransformChanged(uint64_t token) override;

  // Records.
  ColliderRecord* FindCollider(uint64_t id);
  BodyRecord* FindBody(uint64_t id);
  BodyRecord* AttachedBody(const Collider& c);
  void Place(ColliderRecord& r);
  void Detach(ColliderRecord& r);
  void BuildShape(ColliderRecord& r);
  void AddStandalone(ColliderRecord& r);
  void RemoveStandalone(ColliderRecord& r);
  void MoveStandalone(ColliderRecord& r, Vector3 center, Quaternion rotation);
  void RebuildBody(BodyRecord& b);
  void ApplySettings(BodyRecord& b, bool force);
  void PlaceBody(BodyRecord& b, Vector3 position, Quaternion rotation, bool teleport);
  void DropBody(BodyRecord& b);
  void DropCollider(ColliderRecord& r);
  void AddBodyToWorld(BodyRecord& b);
  void RemoveBodyFromWorld(BodyRecord& b);
  void RefreshAllPairs();

  // Step phases.
  bool UpToDate() const;
  void Refresh();
  void Sync(bool stepping);
  void SyncMoved();
  void SyncBody(BodyRecord& b, bool stepping, bool anyMoved);
  void SyncCollider(ColliderRecord& r, bool anyMoved);
  void WriteBack();
  std::vector<ContactEntry> FindNewContacts();
  void Deliver(const std::vector<ContactEntry>& entries);
  Collider* ColliderOf(const btCollisionObject& object, int childIndex);
  uint64_t ColliderIdOf(const btCollisionObject& object, int childIndex);
  Vector3 VelocityBeforeStep(const Collider& c);

  // Calls.
  void SendTrigger(Collider& receiver, Collider& other);
  void SendCollision(Collider& receiver, Collider& other, const std::vector<ContactPoint>& contacts,
                     Vector3 relativeVelocity);
  template <class F>
  void CallAll(GameObject& object, const Ref<Collider>& receiver, const Ref<Collider>& other,
               F call);

  Engine& engine;
  Vector3 gravity{0, -9.81f, 0};
  std::array<uint32_t, 32> collides;
  bool matrixChanged = false;
  uint64_t nextId = 1;
  uint64_t poseSyncs = 0;
  // Settings changed through the components' setters, and what the last sync saw of them and of
  // the engine's count of followed transform changes.
  uint64_t edits = 0, seenEdits = 0, seenTransformChanges = 0;
  // Records whose transform changed since the last sync (a record may show more than once), unless
  // there were more changes than records.
  std::vector<uint64_t> moved;
  bool movedOverflow = false;

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter{collides};

  std::map<uint64_t, ColliderRecord> colliders;
  std::map<uint64_t, BodyRecord> bodies;
  // Collider pairs touching after the last step, lower id first, in order; and the list the
  // next step fills (kept to spare the allocations).
  std::vector<std::pair<uint64_t, uint64_t>> touching, touchingNow;
  std::vector<const btDbvtNode*> rayStack;  // scratch space of ray casts
};

}  // namespace engine
