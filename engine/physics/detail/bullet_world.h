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
  // Its transform moved since it was last placed in Bullet: until the next step places it, queries
  // skip its broadphase box and test it where its transform is.
  bool stale = false;
  // The object whose layer it takes: ray casts read the layer there, as it is now.
  Ref<GameObject> layerObject;
  // A group of resting colliders: the collider of each child of its compound, by index.
  const std::vector<uint64_t>* groupMembers = nullptr;
  int group = 0;  // of a body: bodies of one group above 0 pass through one another
};

// Static colliders that have never moved or changed since they entered, gathered by layer and by
// square of ground into one Bullet object each (a compound with its own tree): Bullet walks its
// objects several times a step, so a city of thousands of buildings costs it a few hundred
// objects. A collider that moves or changes leaves its group for an object of its own.
struct StaticGroup {
  uint64_t key = 0;
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<PhysicsProxy> proxy;
  std::vector<uint64_t> members;  // collider id of each child, by child index
};

// What a record is marked for, until the next step (or query) looks at it.
enum RecordMark : uint8_t {
  kMarkMoved = 1,   // its transform changed, or a MovePosition waits
  kMarkEdited = 2,  // a setting, its shape, its layer or a field written through the field list
};

// Records packed in one array and found by id in constant time. An id holds the record's slot and
// that slot's generation, so the id of a record that has gone finds nothing; ids are never 0 and
// leave the top bit free.
template <class Record>
class RecordTable {
 public:
  Record* Find(uint64_t id) {
    const auto slot = static_cast<size_t>(id & 0xffffffffu);
    if (slot >= slots_.size() || slots_[slot].generation != static_cast<uint32_t>(id >> 32))
      return nullptr;
    return &records_[slots_[slot].index];
  }
  const Record* Find(uint64_t id) const { return const_cast<RecordTable*>(this)->Find(id); }

  // A new record with its id; references to other records may move.
  Record& Add() {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.push_back({0, 1});
    }
    slots_[slot].index = static_cast<uint32_t>(records_.size());
    Record& r = records_.emplace_back();
    r.id = uint64_t{slots_[slot].generation} << 32 | slot;
    return r;
  }

  // The last record takes the place of the one erased.
  void Erase(uint64_t id) {
    if (!Find(id)) return;
    const auto slot = static_cast<size_t>(id & 0xffffffffu);
    const uint32_t index = slots_[slot].index;
    if (index + 1 != records_.size()) {
      records_[index] = std::move(records_.back());
      slots_[static_cast<size_t>(records_[index].id & 0xffffffffu)].index = index;
    }
    records_.pop_back();
    const uint32_t next = (slots_[slot].generation + 1) & 0x7fffffffu;
    slots_[slot].generation = next == 0 ? 1 : next;
    free_.push_back(static_cast<uint32_t>(slot));
  }

  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  // Ids of every record, for passes that may erase as they go.
  std::vector<uint64_t> Ids() const {
    std::vector<uint64_t> ids;
    ids.reserve(records_.size());
    for (const Record& r : records_)
      ids.push_back(r.id);
    return ids;
  }

 private:
  struct Slot {
    uint32_t index;
    uint32_t generation;
  };
  std::vector<Record> records_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

struct ColliderRecord {
  uint64_t id = 0;
  Ref<Collider> collider;
  std::unique_ptr<btCollisionShape> shape;
  ColliderShape builtShape;
  Vector3 builtScale;
  btScalar boundRadius = 0;  // of a sphere round its shape, about its centre
  bool builtTrigger = false;
  uint64_t bodyId = 0;      // the body it belongs to, 0 for none
  bool inCompound = false;  // part of that body's shape (otherwise an object of its own)
  std::unique_ptr<btCollisionObject> object;
  // Bullet holds its address: it stays where it is while records move in their table.
  std::unique_ptr<PhysicsProxy> proxy = std::make_unique<PhysicsProxy>();
  Vector3 placedCenter;
  Quaternion placedRotation;
  uint64_t seenChange = 0;       // its transform's change count when last brought up to date
  uint8_t marks = 0;             // RecordMark bits
  StaticGroup* group = nullptr;  // the group it rests in, if any (then it has no object)
  int groupChild = -1;           // its child index there
  bool changed = false;          // moved or changed since it entered: it keeps an object of its own
  uint64_t enteredAtStep = 0;    // changes before the first step after it entered are set-up
};

struct BodyRecord {
  uint64_t id = 0;
  Ref<Rigidbody> rigidbody;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> shape;  // compound of the members, or empty
  std::vector<uint64_t> members;            // compound children, in order
  std::vector<uint64_t> followers;          // its triggers, moved with its transform
  std::unique_ptr<PhysicsProxy> proxy = std::make_unique<PhysicsProxy>();
  Vector3 centerOfMass;  // local, in the rotated frame of the transform
  // A sphere round its shape, in the body's Bullet frame: queries pass it by cheaply.
  btVector3 boundCenter{0, 0, 0};
  btScalar boundRadius = 0;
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
  uint8_t marks = 0;  // RecordMark bits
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
  void FollowedObjectEdited(uint64_t token) override;
  void Mark(uint64_t token, uint8_t marks, bool stale);
  void Mark(ColliderRecord& r, uint8_t marks, bool stale);
  void Mark(BodyRecord& b, uint8_t marks, bool stale);

  // Records.
  ColliderRecord* FindCollider(uint64_t id);
  BodyRecord* FindBody(uint64_t id);
  BodyRecord* AttachedBody(const Collider& c);
  void Place(ColliderRecord& r);
  void Detach(ColliderRecord& r);
  void BuildShape(ColliderRecord& r);
  void AddStandalone(ColliderRecord& r);
  void AddToGroup(ColliderRecord& r);
  // A collider changed after a step: it no longer rests with the others.
  void Unsettle(ColliderRecord& r) {
    if (stepCount > r.enteredAtStep) r.changed = true;
  }
  void RemoveFromGroup(ColliderRecord& r);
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
  void SyncForStep();
  void SyncForQuery();
  void SyncBody(BodyRecord& b, uint8_t marks);
  void SyncCollider(ColliderRecord& r, uint8_t marks);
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
  uint64_t poseSyncs = 0;
  uint64_t stepCount = 0;
  // Ids of the records with marks, in the order they were first marked since the last step; one
  // may show more than once, and one that has gone finds nothing.
  std::vector<uint64_t> markedBodies, markedColliders;
  // Queries since the last mark find everything as the last one left it: the moved objects they
  // meet where their transforms are, each with a sphere round its shape, in the list below.
  bool queryStale = true;
  struct Pending {
    const btCollisionObject* object;
    btTransform placed;
    btVector3 center;
    btScalar radius;
  };
  std::vector<Pending> pending;

  // Bullet's pools start small (it allocates past them as a step needs): its defaults of 4,096
  // contact manifolds and pair algorithms hold 4.4 MB from the start.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter{collides};

  RecordTable<ColliderRecord> colliders;
  RecordTable<BodyRecord> bodies;
  std::map<uint64_t, std::unique_ptr<StaticGroup>> groups;
  // Collider pairs touching after the last step, lower id first, in order; and the list the
  // next step fills (kept to spare the allocations).
  std::vector<std::pair<uint64_t, uint64_t>> touching, touchingNow;
  std::vector<const btDbvtNode*> rayStack, rayGroupStack;  // scratch space of ray casts
};

}  // namespace engine
