#pragma once

// The physics of a scene in play as plain Bullet, set up as the engine sets up its own world:
// one rigid body per Rigidbody (a compound of its colliders), triggers as objects of their own,
// static colliders resting (ISLAND_SLEEPING) and Bullet's update of every box each step turned
// off; the same pair rules (static with static never, a trigger needs a body on one side, a
// contact a dynamic body). No engine around it: what the simulation of that world costs by itself,
// the baseline the benchmarks weigh a frame against.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace bench {

class LeanBullet {
 public:
  // With `groupStatics`, static colliders share one compound per 320-m square of ground, as the
  // engine's world now holds them (engine/physics); without, each is an object of its own.
  explicit LeanBullet(engine::Engine& engine, bool groupStatics = false)
      : groupStatics_(groupStatics) {
    world_.setGravity({0, -9.81f, 0});
    world_.setForceUpdateAllAabbs(false);
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    TakeUp(engine);
    for (auto& [key, group] : groups_)
      for (auto& o : objects_)
        if (o->getCollisionShape() == group) world_.addCollisionObject(o.get(), 1, -1);
    grouping_ = false;
  }
  ~LeanBullet() {
    for (auto& o : objects_)
      if (o->getBroadphaseHandle()) world_.removeCollisionObject(o.get());
  }
  LeanBullet(const LeanBullet&) = delete;
  LeanBullet& operator=(const LeanBullet&) = delete;

  // Takes up the bodies and colliders that came into the engine's world since (shots, effects,
  // pieces), each as an object of its own, and takes out the resting colliders the game turned
  // off (puts them back when on again). Not part of the step.
  void TakeUp(engine::Engine& engine) {
    for (engine::Rigidbody* body : engine.FindObjectsOfType<engine::Rigidbody>())
      if (!Known(*body) && AddBody(*body)) known_[body] = engine::Ref<engine::Component>(*body);
    for (engine::Collider* c : engine.FindObjectsOfType<engine::Collider>()) {
      if (!c->enabled() || Known(*c)) continue;
      engine::Rigidbody* body = c->attachedRigidbody();
      if (body && !c->isTrigger()) continue;  // in its body's compound
      if (AddStandalone(*c, body)) known_[c] = engine::Ref<engine::Component>(*c);
    }
    for (Mover& m : movers_)
      if (!m.moves) Keep(m);
  }

  // Puts what moves where the engine has it now, with the engine's velocities: kinematic bodies
  // and triggers as they drive, dynamic bodies as the game moves them. What the game destroyed
  // leaves; what it turned off is out until it is on again. Not part of the step.
  void Follow() {
    for (Mover& m : movers_) {
      if (!m.moves || !Keep(m)) continue;
      const engine::Component* source = m.source.get();
      const engine::Transform& t = source->transform();
      const engine::Quaternion q = t.rotation();
      const btTransform at(Bt(q), Bt(t.position() + q * m.offset));
      m.object->setWorldTransform(at);
      if (auto* rigid = btRigidBody::upcast(m.object)) {
        if (!rigid->isKinematicObject()) {
          rigid->setInterpolationWorldTransform(at);
          if (const auto* rb = source->GetComponent<engine::Rigidbody>())
            rigid->setLinearVelocity(Bt(rb->velocity()));
          rigid->activate(true);
        }
      }
    }
  }

  void Step() { world_.stepSimulation(0.02f, 0); }
  size_t objects() const { return static_cast<size_t>(world_.getNumCollisionObjects()); }

 private:
  enum Kind { kStatic = 1, kKinematic = 2, kDynamic = 4, kTrigger = 8 };

  struct Filter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      const int ka = static_cast<btCollisionObject*>(a->m_clientObject)->getUserIndex();
      const int kb = static_cast<btCollisionObject*>(b->m_clientObject)->getUserIndex();
      if ((ka & kStatic) && (kb & kStatic)) return false;
      if ((ka | kb) & kTrigger) return ((ka | kb) & (kKinematic | kDynamic)) != 0;
      return ((ka | kb) & kDynamic) != 0;
    }
  };

  struct Mover {
    engine::Ref<engine::Component> source;
    engine::Vector3 offset;  // of the Bullet frame from the transform's origin, rotated with it
    btCollisionObject* object;
    bool moves = true;  // a static collider is only taken out and put back
    bool in = true;     // in the world
  };

  static btVector3 Bt(engine::Vector3 v) { return {v.x, v.y, v.z}; }
  static btQuaternion Bt(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

  std::unique_ptr<btCollisionShape> ShapeOf(const engine::Collider& c) {
    const engine::ColliderShape& s = c.shape();
    const engine::Vector3 scale = c.worldScale();
    const float across = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (s.kind == engine::ColliderShape::Kind::Box) {
      const engine::Vector3 half = engine::Vector3::Scale(s.size, scale) * 0.5f;
      return std::make_unique<btBoxShape>(
          btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
    }
    const float radius = std::max(1e-4f, std::fabs(s.radius) * across);
    if (s.kind == engine::ColliderShape::Kind::Sphere)
      return std::make_unique<btSphereShape>(radius);
    return std::make_unique<btCapsuleShape>(
        radius, std::max(0.0f, std::fabs(s.height) * across - 2 * radius));
  }

  // In the world while its source is on; false once it is out.
  bool Keep(Mover& m) {
    if (!m.object) return false;
    const engine::Component* source = m.source.get();
    const bool on = source && source->isActiveAndEnabled();
    if (on != m.in) {
      m.in = on;
      if (!on)
        world_.removeCollisionObject(m.object);
      else if (auto* rigid = btRigidBody::upcast(m.object))
        world_.addRigidBody(rigid, 1, -1);
      else
        world_.addCollisionObject(m.object, 1, -1);
    }
    if (!source) m.object = nullptr;
    return m.in;
  }

  bool Known(const engine::Component& c) const {
    const auto it = known_.find(&c);
    return it != known_.end() && it->second.get() == &c;
  }

  bool AddBody(engine::Rigidbody& body) {
    if (!body.isActiveAndEnabled()) return false;
    const engine::Transform& t = body.transform();
    const engine::Quaternion inverse = engine::Quaternion::Inverse(t.rotation());
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<engine::Collider*> members;
    std::vector<engine::Transform*> open{&body.transform()};
    while (!open.empty()) {
      engine::Transform* at = open.back();
      open.pop_back();
      for (engine::Collider* c : at->gameObject().GetComponents<engine::Collider>())
        if (c->isActiveAndEnabled() && !c->isTrigger() && c->attachedRigidbody() == &body) {
          auto shape = ShapeOf(*c);
          compound->addChildShape(btTransform(Bt(inverse * c->worldRotation()),
                                              Bt(inverse * (c->worldCenter() - t.position()))),
                                  shape.get());
          shapes_.push_back(std::move(shape));
        }
      for (engine::Transform* child : at->children())
        if (child->gameObject().activeSelf()) open.push_back(child);
    }
    const bool kinematic = body.isKinematic();
    const btScalar mass = kinematic ? 0 : std::max(1e-6f, body.mass());
    btVector3 inertia(0, 0, 0);
    if (!kinematic) compound->calculateLocalInertia(mass, inertia);
    auto rigid = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, compound.get(), inertia));
    rigid->setWorldTransform(btTransform(Bt(t.rotation()), Bt(t.position())));
    if (kinematic) {
      rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rigid->setActivationState(DISABLE_DEACTIVATION);
    } else if (body.freezeRotation()) {
      rigid->setAngularFactor(0);
    }
    rigid->setUserIndex(kinematic ? kKinematic : kDynamic);
    world_.addRigidBody(rigid.get(), 1, -1);
    movers_.push_back({engine::Ref<engine::Component>(body), {}, rigid.get()});
    shapes_.push_back(std::move(compound));
    objects_.push_back(std::move(rigid));
    return true;
  }

  bool AddStandalone(engine::Collider& c, engine::Rigidbody* body) {
    if (!c.isActiveAndEnabled() || (body && !body->isActiveAndEnabled())) return false;
    auto shape = ShapeOf(c);
    if (groupStatics_ && grouping_ && !body && !c.isTrigger()) {
      const auto cell = [](float v) { return static_cast<long>(std::floor(v / 320.0f)); };
      const engine::Vector3 at = c.worldCenter();
      const long key = cell(at.x) * 100000 + cell(at.z);
      btCompoundShape*& group = groups_[key];
      if (!group) {
        auto compound = std::make_unique<btCompoundShape>(true);
        group = compound.get();
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(group);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->setActivationState(ISLAND_SLEEPING);
        object->setUserIndex(kStatic);
        shapes_.push_back(std::move(compound));
        objects_.push_back(std::move(object));
      }
      group->addChildShape(btTransform(Bt(c.worldRotation()), Bt(at)), shape.get());
      shapes_.push_back(std::move(shape));
      return true;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(btTransform(Bt(c.worldRotation()), Bt(c.worldCenter())));
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setActivationState(body || c.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setUserIndex((body ? kKinematic : kStatic) | (c.isTrigger() ? kTrigger : 0));
    world_.addCollisionObject(object.get(), 1, -1);
    const engine::Vector3 scale = c.transform().lossyScale();
    movers_.push_back({engine::Ref<engine::Component>(c), engine::Vector3::Scale(c.center(), scale),
                       object.get(), body != nullptr});
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
    return true;
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  Filter filter_;
  bool groupStatics_;
  bool grouping_ = true;  // while the world is first made: later statics stand on their own
  std::map<const engine::Component*, engine::Ref<engine::Component>> known_;
  std::map<long, btCompoundShape*> groups_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<Mover> movers_;
};

}  // namespace bench
