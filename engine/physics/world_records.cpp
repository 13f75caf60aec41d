// The physics world's records: how colliders and bodies become Bullet objects, and how they are
// kept in step with their components and transforms.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/detail/bullet_world.h"

namespace engine {

namespace {

constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

bool Near(Vector3 a, Vector3 b) {
  return Approximately(a, b, 1e-5f);
}
bool Near(Quaternion a, Quaternion b) {
  return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f;
}

float MaxAbs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

// Volume of a shape at scale, to weight the centre of mass.
float Volume(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 d = hi - lo;
  return std::max(1e-6f, d.x() * d.y() * d.z());
}

// Damping per second as Bullet wants it: the fraction of velocity lost in one second.
float Damping(float drag) {
  return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f);
}

void SetPose(btCollisionObject& o, Vector3 position, Quaternion rotation) {
  btTransform t(ToBt(rotation), ToBt(position));
  o.setWorldTransform(t);
  o.setInterpolationWorldTransform(t);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const auto* pa = static_cast<const PhysicsProxy*>(
      static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
  const auto* pb = static_cast<const PhysicsProxy*>(
      static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
  if (!pa || !pb) return false;
  if (pa->bodyId != 0 && pa->bodyId == pb->bodyId) return false;
  if (pa->group != 0 && pa->group == pb->group) return false;
  if (((collides_[static_cast<size_t>(pa->layer & 31)] >> (pb->layer & 31)) & 1u) == 0)
    return false;
  if (pa->trigger || pb->trigger) return pa->bodyId != 0 || pb->bodyId != 0;
  return pa->dynamic || pb->dynamic;
}

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
  collides.fill(0xffffffffu);
  world.setGravity(ToBt(gravity));
  world.setForceUpdateAllAabbs(false);
  world.getPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& [key, g] : groups)
    world.removeCollisionObject(g->object.get());
  for (ColliderRecord& r : colliders) {
    if (r.object) world.removeCollisionObject(r.object.get());
    if (Collider* c = r.collider.get()) c->transform().RemoveFollower(this, r.id | kColliderToken);
  }
  for (BodyRecord& b : bodies) {
    if (b.body) world.removeRigidBody(b.body.get());
    if (Rigidbody* rb = b.rigidbody.get()) rb->transform().RemoveFollower(this, b.id);
  }
}

// ---------------------------------------------------------------------------------------------
// Marks: what the next step (or query) has to look at. Nothing else is looked at.

void PhysicsWorld::Impl::Mark(ColliderRecord& r, uint8_t marks, bool stale) {
  queryStale = true;
  if (r.marks == 0) markedColliders.push_back(r.id);
  r.marks |= marks;
  if (stale) r.proxy->stale = true;
}

void PhysicsWorld::Impl::Mark(BodyRecord& b, uint8_t marks, bool stale) {
  queryStale = true;
  if (b.marks == 0) markedBodies.push_back(b.id);
  b.marks |= marks;
  if (stale) b.proxy->stale = true;
}

void PhysicsWorld::Impl::Mark(uint64_t token, uint8_t marks, bool stale) {
  if (token & kColliderToken) {
    if (ColliderRecord* r = colliders.Find(token & ~kColliderToken)) Mark(*r, marks, stale);
  } else if (BodyRecord* b = bodies.Find(token)) {
    Mark(*b, marks, stale);
  }
}

void PhysicsWorld::Impl::FollowedTransformChanged(uint64_t token) {
  Mark(token, kMarkMoved, true);
}

void PhysicsWorld::Impl::FollowedObjectEdited(uint64_t token) {
  Mark(token, kMarkEdited, false);
}

ColliderRecord* PhysicsWorld::Impl::FindCollider(uint64_t id) {
  return colliders.Find(id);
}

BodyRecord* PhysicsWorld::Impl::FindBody(uint64_t id) {
  return bodies.Find(id);
}

BodyRecord* PhysicsWorld::Impl::AttachedBody(const Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb ? FindBody(rb->worldId_) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::Impl::BuildShape(ColliderRecord& r) {
  const Collider& c = *r.collider;
  const ColliderShape& s = c.shape();
  const Vector3 scale = c.worldScale();
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = Vector3::Scale(s.size, scale) * 0.5f;
      r.shape = std::make_unique<btBoxShape>(
          btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
      break;
    }
    case ColliderShape::Kind::Sphere: {
      float k = std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
      r.shape = std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(s.radius) * k));
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(s.direction, 0, 2);
      const float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
      const float across = axis == 0   ? MaxAbs(scale.y, scale.z)
                           : axis == 1 ? MaxAbs(scale.x, scale.z)
                                       : MaxAbs(scale.x, scale.y);
      const float radius = std::max(1e-4f, std::fabs(s.radius) * across);
      const float cylinder = std::max(0.0f, std::fabs(s.height * along) - 2 * radius);
      if (axis == 0)
        r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (axis == 1)
        r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      else
        r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      break;
    }
  }
  btVector3 center;
  r.shape->getBoundingSphere(center, r.boundRadius);
  r.boundRadius += center.length();
  r.builtShape = s;
  r.builtScale = scale;
  r.builtTrigger = c.isTrigger();
  r.seenChange = c.transform().changeCount();
}

// Takes the collider out of Bullet (its own object, its group, or its body's compound).
void PhysicsWorld::Impl::Detach(ColliderRecord& r) {
  if (r.object) RemoveStandalone(r);
  if (r.group) RemoveFromGroup(r);
  if (BodyRecord* b = FindBody(r.bodyId)) {
    std::erase(b->members, r.id);
    std::erase(b->followers, r.id);
    if (r.inCompound) RebuildBody(*b);
  }
  r.bodyId = 0;
  r.inCompound = false;
}

// (Re)creates the collider's presence in Bullet from its component.
void PhysicsWorld::Impl::Place(ColliderRecord& r) {
  Detach(r);
  BuildShape(r);
  const Collider& c = *r.collider;
  BodyRecord* b = AttachedBody(c);
  if (b && !c.isTrigger()) {
    r.bodyId = b->id;
    r.inCompound = true;
    b->members.push_back(r.id);
    RebuildBody(*b);
    return;
  }
  if (b) {
    r.bodyId = b->id;
    b->followers.push_back(r.id);
  }
  if (!b && !c.isTrigger() && !r.changed)
    AddToGroup(r);
  else
    AddStandalone(r);
}

namespace {
// Groups are squares of this side, by the colliders' centres.
constexpr float kGroupCell = 320;
}  // namespace

void PhysicsWorld::Impl::AddToGroup(ColliderRecord& r) {
  const Collider& c = *r.collider;
  const int layer = c.gameObject().layer() & 31;
  r.placedCenter = c.worldCenter();
  r.placedRotation = c.worldRotation();
  const auto cell = [](float v) {
    return static_cast<uint64_t>(static_cast<int64_t>(std::floor(v / kGroupCell)) + (1 << 20)) &
           0x1fffffu;
  };
  const uint64_t key =
      static_cast<uint64_t>(layer) | cell(r.placedCenter.x) << 5 | cell(r.placedCenter.z) << 26;
  std::unique_ptr<StaticGroup>& slot = groups[key];
  const bool fresh = !slot;
  if (fresh) {
    slot = std::make_unique<StaticGroup>();
    slot->key = key;
    slot->shape = std::make_unique<btCompoundShape>(true);
    slot->proxy = std::make_unique<PhysicsProxy>();
    slot->proxy->layer = layer;
    slot->proxy->groupMembers = &slot->members;
    slot->object = std::make_unique<btCollisionObject>();
    slot->object->setCollisionShape(slot->shape.get());
    slot->object->setUserPointer(slot->proxy.get());
    slot->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    slot->object->setActivationState(ISLAND_SLEEPING);
  }
  StaticGroup& g = *slot;
  g.shape->addChildShape(btTransform(ToBt(r.placedRotation), ToBt(r.placedCenter)), r.shape.get());
  r.group = &g;
  r.groupChild = static_cast<int>(g.members.size());
  g.members.push_back(r.id);
  if (fresh)
    world.addCollisionObject(g.object.get(), static_cast<int>(1u << layer), -1);
  else
    world.updateSingleAabb(g.object.get());
}

void PhysicsWorld::Impl::RemoveFromGroup(ColliderRecord& r) {
  StaticGroup& g = *r.group;
  const auto i = static_cast<size_t>(r.groupChild);
  // The last child takes the place of the one removed.
  g.shape->removeChildShapeByIndex(r.groupChild);
  if (i + 1 != g.members.size()) {
    g.members[i] = g.members.back();
    if (ColliderRecord* moved = colliders.Find(g.members[i])) moved->groupChild = r.groupChild;
  }
  g.members.pop_back();
  r.group = nullptr;
  r.groupChild = -1;
  if (g.members.empty()) {
    world.removeCollisionObject(g.object.get());
    groups.erase(g.key);
  }
}

void PhysicsWorld::Impl::AddStandalone(ColliderRecord& r) {
  queryStale = true;
  const Collider& c = *r.collider;
  const BodyRecord* b = FindBody(r.bodyId);
  *r.proxy = PhysicsProxy{r.id,
                          r.bodyId,
                          c.gameObject().layer(),
                          c.isTrigger(),
                          b && !b->kinematic,
                          false,
                          Ref<GameObject>(c.gameObject())};
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setUserPointer(r.proxy.get());
  int flags = b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  r.object->setCollisionFlags(flags);
  // Followers and triggers must keep being tested while the bodies around them sleep; plain
  // static colliders rest (Bullet then leaves their bounds alone until they are moved).
  r.object->setActivationState(b || c.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  r.placedCenter = c.worldCenter();
  r.placedRotation = c.worldRotation();
  SetPose(*r.object, r.placedCenter, r.placedRotation);
  world.addCollisionObject(r.object.get(), static_cast<int>(1u << (r.proxy->layer & 31)), -1);
}

void PhysicsWorld::Impl::RemoveStandalone(ColliderRecord& r) {
  queryStale = true;
  world.removeCollisionObject(r.object.get());
  r.object.reset();
}

void PhysicsWorld::Impl::MoveStandalone(ColliderRecord& r, Vector3 center, Quaternion rotation) {
  r.proxy->stale = false;
  if (Near(center, r.placedCenter) && Near(rotation, r.placedRotation)) return;
  r.placedCenter = center;
  r.placedRotation = rotation;
  if (r.bodyId != 0) {
    // A follower: Bullet takes its velocity from the interpolation transform.
    r.object->setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
  } else {
    SetPose(*r.object, center, rotation);
  }
  world.updateSingleAabb(r.object.get());
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::Impl::AddBodyToWorld(BodyRecord& b) {
  queryStale = true;
  world.addRigidBody(b.body.get(), static_cast<int>(1u << (b.proxy->layer & 31)), -1);
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRecord& b) {
  queryStale = true;
  world.removeRigidBody(b.body.get());
}

// Builds the body's compound from its members, placed relative to the body's transform, and
// works out the centre of mass and inertia.
void PhysicsWorld::Impl::RebuildBody(BodyRecord& b) {
  const Rigidbody& rb = *b.rigidbody;
  const Vector3 origin = rb.transform().position();
  const Quaternion inverse = Quaternion::Inverse(rb.transform().rotation());

  struct Child {
    btCollisionShape* shape;
    Vector3 center;
    Quaternion rotation;
  };
  std::vector<Child> children;
  Vector3 weighted;
  float volume = 0;
  for (uint64_t id : b.members) {
    ColliderRecord* r = FindCollider(id);
    if (!r || !r->collider) continue;
    Child child{r->shape.get(), inverse * (r->collider->worldCenter() - origin),
                inverse * r->collider->worldRotation()};
    const float v = Volume(*child.shape);
    weighted += child.center * v;
    volume += v;
    children.push_back(child);
  }
  b.builtCustomCenterOfMass = rb.customCenterOfMass();
  b.centerOfMass = rb.customCenterOfMass() ? *rb.customCenterOfMass()
                   : volume > 0            ? weighted / volume
                                           : Vector3::zero();

  std::unique_ptr<btCollisionShape> shape;
  if (children.empty()) {
    shape = std::make_unique<btEmptyShape>();
  } else {
    auto compound = std::make_unique<btCompoundShape>(children.size() > 8);
    for (const Child& c : children)
      compound->addChildShape(btTransform(ToBt(c.rotation), ToBt(c.center - b.centerOfMass)),
                              c.shape);
    shape = std::move(compound);
  }

  const bool fresh = !b.body;
  Vector3 velocity = rb.velocity_, angular = rb.angularVelocity_;
  if (!fresh) {
    velocity = FromBt(b.body->getLinearVelocity());
    angular = FromBt(b.body->getAngularVelocity());
    RemoveBodyFromWorld(b);
  }
  if (fresh) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(b.proxy.get());
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  } else {
    b.body->setCollisionShape(shape.get());
  }
  b.shape = std::move(shape);  // the old shape goes only once Bullet no longer holds it
  b.shape->getBoundingSphere(b.boundCenter, b.boundRadius);
  b.mass = -1;  // inertia depends on the shape: settings apply again
  b.proxy->bodyId = b.id;
  ApplySettings(b, true);
  PlaceBody(b, origin, rb.transform().rotation(), true);
  b.seenChange = rb.transform().changeCount();
  b.body->setLinearVelocity(ToBt(velocity));
  b.body->setAngularVelocity(ToBt(angular));
  AddBodyToWorld(b);
  b.body->activate(true);
}

// Gives Bullet the body's settings that changed; re-enters the world when the pair rules change.
void PhysicsWorld::Impl::ApplySettings(BodyRecord& b, bool force) {
  const Rigidbody& rb = *b.rigidbody;
  const int layer = rb.gameObject().layer();
  const bool kinematic = rb.isKinematic();
  const int group = rb.collisionGroup();
  const bool reenter =
      !force && (kinematic != b.kinematic || layer != b.proxy->layer || group != b.proxy->group);
  if (reenter) RemoveBodyFromWorld(b);

  if (force || kinematic != b.kinematic || rb.mass() != b.mass) {
    b.kinematic = kinematic;
    b.mass = rb.mass();
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) {
      b.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.body->setMassProps(0, btVector3(0, 0, 0));
      b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
      const float mass = std::max(1e-6f, rb.mass());
      btVector3 inertia(mass, mass, mass);
      if (b.shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
        b.shape->calculateLocalInertia(mass, inertia);
      b.inertia = inertia;
      b.body->setCollisionFlags(flags);
      b.body->setMassProps(mass, inertia);
      b.body->forceActivationState(ACTIVE_TAG);
    }
    b.body->updateInertiaTensor();
    b.body->activate(true);
  }
  if (force || rb.useGravity() != b.gravity) {
    b.gravity = rb.useGravity();
    int flags = b.body->getFlags();
    b.body->setFlags(b.gravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                               : flags | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(b.gravity ? ToBt(gravity) : btVector3(0, 0, 0));
    b.body->activate(true);
  }
  if (force || rb.drag() != b.drag || rb.angularDrag() != b.angularDrag) {
    b.drag = rb.drag();
    b.angularDrag = rb.angularDrag();
    b.body->setDamping(Damping(b.drag), Damping(b.angularDrag));
  }
  if (force || rb.freezeRotation() != b.freezeRotation) {
    b.freezeRotation = rb.freezeRotation();
    b.body->setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
    if (b.freezeRotation) b.body->setAngularVelocity(btVector3(0, 0, 0));
  }
  b.proxy->layer = layer;
  b.proxy->group = group;
  b.proxy->dynamic = !b.kinematic;
  if (!b.proxy->layerObject) b.proxy->layerObject = Ref<GameObject>(rb.gameObject());

  if (reenter) {
    AddBodyToWorld(b);
    // Its triggers follow the body's kind in the pair rules.
    for (uint64_t id : b.followers)
      if (ColliderRecord* r = FindCollider(id); r && r->object) {
        RemoveStandalone(*r);
        AddStandalone(*r);
      }
  }
}

// Puts the body's transform pose into Bullet (the body frame sits at the centre of mass).
// A kinematic body that is not teleported keeps its interpolation transform, from which Bullet
// takes its velocity.
void PhysicsWorld::Impl::PlaceBody(BodyRecord& b, Vector3 position, Quaternion rotation,
                                   bool teleport) {
  const Vector3 center = position + rotation * b.centerOfMass;
  btTransform t(ToBt(rotation), ToBt(center));
  b.body->setWorldTransform(t);
  if (teleport || !b.kinematic) b.body->setInterpolationWorldTransform(t);
  b.writtenPosition = position;
  b.writtenRotation = rotation;
  b.proxy->stale = false;
}

// Takes a body out; its colliders stay, as static colliders or on a body further up.
void PhysicsWorld::Impl::DropBody(BodyRecord& b) {
  RemoveBodyFromWorld(b);
  std::vector<uint64_t> affected = b.members;
  affected.insert(affected.end(), b.followers.begin(), b.followers.end());
  b.members.clear();
  b.followers.clear();
  if (Rigidbody* rb = b.rigidbody.get()) {
    rb->worldId_ = 0;
    rb->transform().RemoveFollower(this, b.id);
  }
  b.body.reset();
  bodies.Erase(b.id);
  for (uint64_t c : affected) {
    ColliderRecord* r = FindCollider(c);
    if (!r) continue;
    r->bodyId = 0;
    r->inCompound = false;
    if (r->object) RemoveStandalone(*r);
    if (r->collider) Place(*r);
  }
}

void PhysicsWorld::Impl::DropCollider(ColliderRecord& r) {
  Detach(r);
  if (Collider* c = r.collider.get()) {
    c->worldId_ = 0;
    c->transform().RemoveFollower(this, r.id | kColliderToken);
  }
  const uint64_t id = r.id;
  colliders.Erase(id);
  std::erase_if(touching, [id](const auto& pair) { return pair.first == id || pair.second == id; });
}

void PhysicsWorld::Impl::RefreshAllPairs() {
  for (BodyRecord& b : bodies) {
    RemoveBodyFromWorld(b);
    AddBodyToWorld(b);
  }
  for (ColliderRecord& r : colliders)
    if (r.object) {
      world.removeCollisionObject(r.object.get());
      world.addCollisionObject(r.object.get(), static_cast<int>(1u << (r.proxy->layer & 31)), -1);
    }
  for (auto& [key, g] : groups) {
    world.removeCollisionObject(g->object.get());
    world.addCollisionObject(g->object.get(), static_cast<int>(1u << (g->proxy->layer & 31)), -1);
  }
}

// ---------------------------------------------------------------------------------------------
// Before each step (and before queries): pick up what game code changed since the last one, as
// the marks tell. Moves asked for with MovePosition/MoveRotation wait for a step.

void PhysicsWorld::Impl::SyncBody(BodyRecord& b, uint8_t marks) {
  Rigidbody* rb = b.rigidbody.get();
  if (marks & kMarkEdited) {
    ApplySettings(b, false);
    if (rb->customCenterOfMass() != b.builtCustomCenterOfMass) RebuildBody(b);
  }

  Transform& t = rb->transform();
  const auto movePosition = rb->TakeMovePosition();
  const auto moveRotation = rb->TakeMoveRotation();
  b.moved = movePosition || moveRotation;
  if (!b.moved && t.changeCount() == b.seenChange) {
    b.proxy->stale = false;
    return;
  }
  ++poseSyncs;
  b.seenChange = t.changeCount();
  const Vector3 position = movePosition ? *movePosition : t.position();
  const Quaternion rotation = moveRotation ? *moveRotation : t.rotation();
  // The step brings the bounds of moving bodies up to date itself.
  if (b.kinematic) {
    PlaceBody(b, position, rotation, false);
  } else if (b.moved || !Near(position, b.writtenPosition) || !Near(rotation, b.writtenRotation)) {
    // Moved by game code: the body jumps there and keeps its velocity.
    PlaceBody(b, position, rotation, true);
    b.body->activate(true);
  }
  b.proxy->stale = false;
}

void PhysicsWorld::Impl::SyncCollider(ColliderRecord& r, uint8_t marks) {
  const Collider* c = r.collider.get();
  // Settings, shape and layer change only with an edit mark; a move alone leaves them.
  if (marks & kMarkEdited) {
    if (c->shape() != r.builtShape || c->isTrigger() != r.builtTrigger) {
      ++poseSyncs;
      Unsettle(r);
      Place(r);
      return;
    }
    const int layer = c->gameObject().layer();
    if (r.group && (layer & 31) != r.group->proxy->layer) {
      Unsettle(r);
      Place(r);
    } else if (r.object && layer != r.proxy->layer) {
      RemoveStandalone(r);
      AddStandalone(r);
    }
  }
  const Transform& t = c->transform();
  if (t.changeCount() == r.seenChange) {
    r.proxy->stale = false;
    return;
  }
  ++poseSyncs;
  r.seenChange = t.changeCount();
  const Vector3 scale = t.lossyScale();
  if (!Near(scale, r.builtScale) || r.group) {
    Unsettle(r);
    Place(r);
    return;
  }
  r.proxy->stale = false;
  if (!r.object) return;
  const Quaternion rotation = t.rotation();
  MoveStandalone(r, t.position() + rotation * Vector3::Scale(c->center(), scale), rotation);
}

// Everything marked, bodies first, then colliders, each in the order they were marked. Records
// whose component went away without leaving (not expected) are dropped.
void PhysicsWorld::Impl::SyncForStep() {
  if (matrixChanged) {
    RefreshAllPairs();
    matrixChanged = false;
  }
  for (BodyRecord& b : bodies) {
    b.moved = false;
    b.velocityBeforeStep = FromBt(b.body->getLinearVelocity());
  }
  // A record marked again while these run is looked at in the same pass.
  for (size_t i = 0; i < markedBodies.size(); ++i) {
    BodyRecord* b = bodies.Find(markedBodies[i]);
    if (!b || b->marks == 0) continue;
    const uint8_t marks = std::exchange(b->marks, uint8_t{0});
    if (b->rigidbody)
      SyncBody(*b, marks);
    else
      DropBody(*b);
  }
  markedBodies.clear();
  for (size_t i = 0; i < markedColliders.size(); ++i) {
    ColliderRecord* r = colliders.Find(markedColliders[i]);
    if (!r || r->marks == 0) continue;
    const uint8_t marks = std::exchange(r->marks, uint8_t{0});
    if (r->collider)
      SyncCollider(*r, marks);
    else
      DropCollider(*r);
  }
  markedColliders.clear();
  queryStale = true;
}

// Before a query: what was edited is brought up to date now, and so is a collider whose scale
// changed with a move. Records that only moved wait for the step, which places them once; until
// then queries test them where their transforms are (their proxies say they are stale).
void PhysicsWorld::Impl::SyncForQuery() {
  if (!queryStale) return;
  for (size_t i = 0; i < markedBodies.size(); ++i) {
    BodyRecord* b = bodies.Find(markedBodies[i]);
    if (!b || (b->marks & kMarkEdited) == 0 || !b->rigidbody) continue;
    b->marks &= static_cast<uint8_t>(~kMarkEdited);
    ApplySettings(*b, false);
    if (b->rigidbody->customCenterOfMass() != b->builtCustomCenterOfMass) RebuildBody(*b);
  }
  for (size_t i = 0; i < markedColliders.size(); ++i) {
    ColliderRecord* r = colliders.Find(markedColliders[i]);
    if (!r || r->marks == 0 || !r->collider) continue;
    const bool edited = (r->marks & kMarkEdited) != 0;
    // A collider leaving its group (it moved) takes its own object now. The scale of a body's
    // members is looked at by the step: a ray between the two meets the body's shape as it was.
    if (!edited && (r->inCompound || r->collider->transform().changeCount() == r->seenChange))
      continue;
    if (!edited && !r->group && Near(r->collider->worldScale(), r->builtScale)) continue;
    SyncCollider(*r, std::exchange(r->marks, uint8_t{0}));
  }
  pending.clear();
  for (uint64_t id : markedBodies)
    if (const BodyRecord* b = FindBody(id); b && b->proxy->stale && b->rigidbody) {
      const Transform& t = b->rigidbody->transform();
      const Quaternion rotation = t.rotation();
      pending.push_back(
          {b->body.get(),
           btTransform(ToBt(rotation), ToBt(t.position() + rotation * b->centerOfMass)),
           b->boundCenter, b->boundRadius});
    }
  for (uint64_t id : markedColliders)
    if (const ColliderRecord* r = FindCollider(id); r && r->object && r->proxy->stale) {
      if (const Collider* c = r->collider.get())
        pending.push_back({r->object.get(),
                           btTransform(ToBt(c->worldRotation()), ToBt(c->worldCenter())),
                           btVector3(0, 0, 0), r->boundRadius});
    }
  queryStale = false;
}

// After each step: dynamic bodies move their transforms. That is no move by game code: the body
// and the colliders of its shape take the new change counts as seen, and its triggers follow at
// once. (Their marks stay, and the next step finds nothing to do for them.)
void PhysicsWorld::Impl::WriteBack() {
  for (BodyRecord& b : bodies) {
    if (b.kinematic ? !b.moved : !b.body->isActive()) continue;
    Rigidbody* rb = b.rigidbody.get();
    if (!rb) continue;
    const btTransform& t = b.body->getWorldTransform();
    const Quaternion rotation = FromBt(t.getRotation());
    const Vector3 position = FromBt(t.getOrigin()) - rotation * b.centerOfMass;
    Transform& transform = rb->transform();
    transform.SetPositionAndRotation(position, rotation);
    b.writtenPosition = transform.position();
    b.writtenRotation = transform.rotation();
    b.seenChange = transform.changeCount();
    b.proxy->stale = false;
    for (uint64_t member : b.members)
      if (ColliderRecord* r = FindCollider(member); r && r->collider)
        r->seenChange = r->collider->transform().changeCount();
    for (uint64_t follower : b.followers)
      if (ColliderRecord* r = FindCollider(follower); r && r->collider && r->object) {
        const Collider& c = *r->collider;
        r->seenChange = c.transform().changeCount();
        MoveStandalone(*r, c.worldCenter(), c.worldRotation());
      }
  }
}

}  // namespace engine
