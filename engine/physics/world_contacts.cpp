// Contact and trigger entries: which pairs started touching in a step, and their calls.

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "engine/physics/detail/bullet_world.h"

namespace engine {

namespace {

// Bullet keeps points a little apart from touching; closer than this they count as contact.
constexpr float kTouchDistance = 0.005f;

bool TakesPart(const Collider* c) {
  return c && c->isActiveAndEnabled();
}

// The object a collision names as the one hit: the other collider's body, or its own object.
GameObject& HitObject(const Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb ? rb->gameObject() : c.gameObject();
}

}  // namespace

Vector3 PhysicsWorld::Impl::VelocityBeforeStep(const Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  BodyRecord* b = rb ? FindBody(rb->worldId_) : nullptr;
  return b ? b->velocityBeforeStep : Vector3::zero();
}

// The record id of the collider a Bullet object (or one child of a body's compound) stands for;
// 0 for none.
uint64_t PhysicsWorld::Impl::ColliderIdOf(const btCollisionObject& object, int childIndex) {
  const auto* p = static_cast<const PhysicsProxy*>(object.getUserPointer());
  if (!p) return 0;
  if (p->colliderId != 0) return p->colliderId;
  if (p->groupMembers) {
    const auto i = static_cast<size_t>(childIndex);
    return childIndex >= 0 && i < p->groupMembers->size() ? (*p->groupMembers)[i] : 0;
  }
  const BodyRecord* b = FindBody(p->bodyId);
  if (!b || b->members.empty()) return 0;
  const size_t i = childIndex >= 0 ? static_cast<size_t>(childIndex) : 0;
  return i < b->members.size() ? b->members[i] : 0;
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject& object, int childIndex) {
  ColliderRecord* r = FindCollider(ColliderIdOf(object, childIndex));
  return r ? r->collider.get() : nullptr;
}

// Most steps find only pairs that were touching already; those cost no look-up of their
// colliders and no allocation.
std::vector<ContactEntry> PhysicsWorld::Impl::FindNewContacts() {
  struct Found {
    std::pair<uint64_t, uint64_t> key;
    Collider* a;
    Collider* b;
    std::vector<std::pair<float, ContactPoint>> points;  // depth, point as a sees it
  };
  std::vector<Found> found;  // new pairs, in the order they first show up
  touchingNow.clear();

  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    // The points of a manifold mostly share their pair of children: their colliders are looked
    // up once, and a pair already touching is noted once.
    int seen0 = 0, seen1 = 0;
    bool seenAny = false, seenTouching = false;
    uint64_t seenA = 0, seenB = 0;
    for (int k = 0; k < manifold.getNumContacts(); ++k) {
      const btManifoldPoint& pt = manifold.getContactPoint(k);
      if (pt.getDistance() > kTouchDistance) continue;
      const bool same = seenAny && pt.m_index0 == seen0 && pt.m_index1 == seen1;
      if (same && seenTouching) continue;
      if (!same) {
        seenAny = true;
        seenTouching = false;
        seen0 = pt.m_index0;
        seen1 = pt.m_index1;
        seenA = ColliderIdOf(*manifold.getBody0(), pt.m_index0);
        seenB = ColliderIdOf(*manifold.getBody1(), pt.m_index1);
      }
      uint64_t idA = seenA, idB = seenB;
      if (idA == 0 || idB == 0 || idA == idB) continue;
      // Bullet's normal points from body 1 towards body 0.
      Vector3 normal = FromBt(pt.m_normalWorldOnB);
      if (idB < idA) {
        std::swap(idA, idB);
        normal = -normal;
      }
      const auto key = std::make_pair(idA, idB);
      if (std::binary_search(touching.begin(), touching.end(), key)) {
        touchingNow.push_back(key);
        seenTouching = true;
        continue;
      }
      auto it =
          std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.key == key; });
      if (it == found.end()) {
        Collider* a = ColliderOf(*manifold.getBody0(), pt.m_index0);
        Collider* b = ColliderOf(*manifold.getBody1(), pt.m_index1);
        if (!a || !b) continue;
        if (a->worldId_ != idA) std::swap(a, b);
        found.push_back({key, a, b, {}});
        it = std::prev(found.end());
      }
      const Vector3 point =
          (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      it->points.push_back({pt.getDistance(), ContactPoint{point, normal}});
    }
  }

  std::vector<ContactEntry> entries;
  for (Found& f : found) {
    touchingNow.push_back(f.key);
    std::stable_sort(f.points.begin(), f.points.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    ContactEntry e;
    e.a = Ref<Collider>(f.a);
    e.b = Ref<Collider>(f.b);
    e.trigger = f.a->isTrigger() || f.b->isTrigger();
    for (auto& [depth, point] : f.points)
      e.contacts.push_back(point);
    e.velocityA = VelocityBeforeStep(*f.a);
    e.velocityB = VelocityBeforeStep(*f.b);
    entries.push_back(std::move(e));
  }
  std::sort(touchingNow.begin(), touchingNow.end());
  touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());
  touching.swap(touchingNow);
  return entries;
}

void PhysicsWorld::Impl::Deliver(const std::vector<ContactEntry>& entries) {
  for (const ContactEntry& e : entries) {
    if (!TakesPart(e.a.get()) || !TakesPart(e.b.get())) continue;
    if (e.trigger) {
      SendTrigger(*e.a, *e.b);
      if (TakesPart(e.a.get()) && TakesPart(e.b.get())) SendTrigger(*e.b, *e.a);
    } else {
      SendCollision(*e.a, *e.b, e.contacts, e.velocityB - e.velocityA);
      std::vector<ContactPoint> mirrored = e.contacts;
      for (ContactPoint& p : mirrored)
        p.normal = -p.normal;
      if (TakesPart(e.a.get()) && TakesPart(e.b.get()))
        SendCollision(*e.b, *e.a, mirrored, e.velocityA - e.velocityB);
    }
  }
}

// Calls every component of the object, as long as the object and the receiving collider still
// take part (the other side is checked once, before the first call); a failing call is logged and
// the others go on.
template <class F>
void PhysicsWorld::Impl::CallAll(GameObject& object, const Ref<Collider>& receiver,
                                 const Ref<Collider>& other, F call) {
  if (!object.activeInHierarchy()) return;
  if (other && !TakesPart(other.get())) return;
  std::vector<Ref<Component>> components;
  for (const auto& c : object.components())
    components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    if (!c) continue;
    if (!object.activeInHierarchy()) return;
    if (receiver && !TakesPart(receiver.get())) return;
    try {
      call(*c);
    } catch (const std::exception& ex) {
      engine.log().Error(c->GetType().name() + " contact call on '" + object.name() +
                         "' failed: " + ex.what());
    }
  }
}

namespace {
// The objects told of a collider's contacts: its own, and its body's when that is another.
std::vector<Ref<GameObject>> Recipients(GameObject& own, const Collider* c) {
  std::vector<Ref<GameObject>> list{Ref<GameObject>(own)};
  if (c)
    if (Rigidbody* rb = c->attachedRigidbody(); rb && &rb->gameObject() != &own)
      list.emplace_back(rb->gameObject());
  return list;
}
}  // namespace

void PhysicsWorld::Impl::SendTrigger(Collider& receiver, Collider& other) {
  const Ref<Collider> self(receiver), them(other);
  for (const Ref<GameObject>& o : Recipients(receiver.gameObject(), &receiver))
    if (GameObject* object = o.get())
      CallAll(*object, self, them, [&](Component& c) { c.OnTriggerEnter(*them); });
}

void PhysicsWorld::Impl::SendCollision(Collider& receiver, Collider& other,
                                       const std::vector<ContactPoint>& contacts,
                                       Vector3 relativeVelocity) {
  const Ref<Collider> self(receiver), them(other);
  Collision collision{them, Ref<GameObject>(HitObject(other)), contacts, relativeVelocity};
  for (const Ref<GameObject>& o : Recipients(receiver.gameObject(), &receiver))
    if (GameObject* object = o.get())
      CallAll(*object, self, them, [&](Component& c) { c.OnCollisionEnter(collision); });
}

// ---------------------------------------------------------------------------------------------
// Entries made directly

void PhysicsWorld::DeliverTriggerEnter(GameObject& target, Collider& other) {
  Impl& w = *impl_;
  if (!target.activeInHierarchy()) return;
  Collider* own = target.GetComponent<Collider>();
  if (own && !own->enabled()) own = nullptr;
  const Ref<Collider> them(other);
  for (const Ref<GameObject>& o : Recipients(target, own))
    if (GameObject* object = o.get())
      w.CallAll(*object, nullptr, nullptr, [&](Component& c) {
        if (them) c.OnTriggerEnter(*them);
      });
  if (own && TakesPart(own) && other.gameObject().activeInHierarchy()) w.SendTrigger(other, *own);
}

void PhysicsWorld::DeliverCollisionEnter(GameObject& target, Collider& other,
                                         std::vector<ContactPoint> contacts) {
  Impl& w = *impl_;
  if (!target.activeInHierarchy()) return;
  Collider* own = target.GetComponent<Collider>();
  if (own && !own->enabled()) own = nullptr;
  Collision collision{Ref<Collider>(other), Ref<GameObject>(HitObject(other)), contacts, {}};
  for (const Ref<GameObject>& o : Recipients(target, own))
    if (GameObject* object = o.get())
      w.CallAll(*object, nullptr, nullptr, [&](Component& c) { c.OnCollisionEnter(collision); });
  if (own && TakesPart(own) && other.gameObject().activeInHierarchy()) {
    for (ContactPoint& p : contacts)
      p.normal = -p.normal;
    w.SendCollision(other, *own, contacts, {});
  }
}

}  // namespace engine
