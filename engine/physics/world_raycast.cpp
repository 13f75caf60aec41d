// Ray casts. The ray walks the two trees of Bullet's broadphase (moving and resting objects),
// cutting off every branch beyond the nearest hit so far; the shapes themselves (boxes, spheres
// and capsules, alone or in a body's compound) are met exactly here, which costs a small fraction
// of Bullet's general convex cast. As with Bullet, a ray that starts inside a shape does not see
// that shape.
//
// What moved since the last step has stale boxes in those trees: the ray skips them there and
// meets those objects where their transforms now are, so a cast places nothing in Bullet and the
// step places each moved object once.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/physics/detail/bullet_world.h"

namespace engine {

namespace {

struct ShapeHit {
  btScalar t;        // distance along the unit direction
  btVector3 normal;  // in the shape's frame
};

// Both in the shape's frame; `dir` is of unit length.
struct LocalRay {
  btVector3 origin;
  btVector3 dir;
};

bool HitBox(const LocalRay& ray, const btVector3& half, ShapeHit& hit) {
  btScalar enter = -std::numeric_limits<btScalar>::infinity();
  btScalar exit = std::numeric_limits<btScalar>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar o = ray.origin[axis], d = ray.dir[axis], h = half[axis];
    if (std::fabs(d) < btScalar(1e-12)) {
      if (o < -h || o > h) return false;
      continue;
    }
    btScalar t0 = (-h - o) / d, t1 = (h - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (enterAxis < 0 || enter < 0) return false;  // the ray starts inside
  hit.t = enter;
  hit.normal = btVector3(0, 0, 0);
  hit.normal[enterAxis] = ray.dir[enterAxis] > 0 ? -1 : 1;
  return true;
}

// The first entry into a sphere the ray starts outside of.
bool HitSphere(const LocalRay& ray, const btVector3& center, btScalar radius, ShapeHit& hit) {
  const btVector3 oc = ray.origin - center;
  const btScalar b = oc.dot(ray.dir);
  const btScalar c = oc.length2() - radius * radius;
  if (c <= 0) return false;
  const btScalar h = b * b - c;
  if (h < 0) return false;
  const btScalar t = -b - std::sqrt(h);
  if (t < 0) return false;
  hit.t = t;
  hit.normal = (oc + ray.dir * t) / radius;
  return true;
}

// A capsule along `axis` through the origin: a cylinder of half length `halfHeight` capped by two
// spheres. Its first surface point is the nearest first entry into one of the three parts.
bool HitCapsule(const LocalRay& ray, int axis, btScalar radius, btScalar halfHeight,
                ShapeHit& hit) {
  btVector3 a(0, 0, 0), b(0, 0, 0);
  a[axis] = -halfHeight;
  b[axis] = halfHeight;
  const btScalar along = std::clamp(ray.origin[axis], -halfHeight, halfHeight);
  btVector3 nearest(0, 0, 0);
  nearest[axis] = along;
  if ((ray.origin - nearest).length2() <= radius * radius) return false;  // starts inside

  bool found = false;
  ShapeHit part;
  // The cylinder's side, in the plane across the axis.
  btVector3 o = ray.origin, d = ray.dir;
  o[axis] = 0;
  d[axis] = 0;
  const btScalar qa = d.length2();
  if (qa > btScalar(1e-12)) {
    const btScalar qb = o.dot(d);
    const btScalar qc = o.length2() - radius * radius;
    const btScalar h = qb * qb - qa * qc;
    if (h >= 0) {
      const btScalar t = (-qb - std::sqrt(h)) / qa;
      const btScalar y = ray.origin[axis] + t * ray.dir[axis];
      if (t >= 0 && y >= -halfHeight && y <= halfHeight) {
        hit.t = t;
        hit.normal = (o + d * t) / radius;
        found = true;
      }
    }
  }
  for (const btVector3& end : {a, b})
    if (HitSphere(ray, end, radius, part) && (!found || part.t < hit.t)) {
      hit = part;
      found = true;
    }
  return found;
}

// Whether a query among the layers of the mask looks at the object.
bool Queried(const PhysicsProxy* p, uint32_t layerMask, bool triggers) {
  if (!p || (!triggers && p->trigger)) return false;
  // A group's members all have its layer: one that changes leaves it before a query.
  if (p->groupMembers) return ((1u << (p->layer & 31)) & layerMask) != 0;
  const GameObject* layerObject = p->layerObject.get();
  return layerObject && ((1u << (layerObject->layer() & 31)) & layerMask) != 0;
}

// The nearest hit along a ray, among the objects of a broadphase tree.
class NearestRayHit {
 public:
  // `groupStack` is scratch space for the walks of large compounds' own trees.
  NearestRayHit(const btVector3& from, const btVector3& dir, btScalar length, uint32_t layerMask,
                bool hitTriggers, std::vector<const btDbvtNode*>& groupStack)
      : from_(from),
        dir_(dir),
        layerMask_(layerMask),
        hitTriggers_(hitTriggers),
        best_(length),
        groupStack_(groupStack) {
    Inverse(dir, inverse_, signs_);
  }

  // `stack` is scratch space, kept by the caller so that casts do not allocate.
  void Walk(const btDbvt& tree, std::vector<const btDbvtNode*>& stack) {
    if (!tree.m_root) return;
    stack.clear();
    stack.push_back(tree.m_root);
    while (!stack.empty()) {
      const btDbvtNode* node = stack.back();
      stack.pop_back();
      const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
      btScalar enter = 0;
      if (!btRayAabb2(from_, inverse_, signs_, bounds, enter, 0, best_)) continue;
      if (node->isinternal()) {
        stack.push_back(node->childs[0]);
        stack.push_back(node->childs[1]);
      } else {
        Visit(*static_cast<const btBroadphaseProxy*>(node->data));
      }
    }
  }

  // An object whose broadphase box is stale, placed where its transform is, inside a sphere of
  // that radius round `center` (in its frame).
  void VisitAt(const btCollisionObject& object, const btTransform& placed, const btVector3& center,
               btScalar radius) {
    const btVector3 toCenter = placed(center) - from_;
    const btScalar along = std::clamp(toCenter.dot(dir_), btScalar(0), best_);
    if ((toCenter - dir_ * along).length2() > radius * radius) return;
    if (!Wanted(static_cast<const PhysicsProxy*>(object.getUserPointer()))) return;
    Test(object, *object.getCollisionShape(), placed, -1);
  }

  bool found() const { return object_ != nullptr; }
  btScalar distance() const { return best_; }
  const btVector3& normal() const { return normal_; }
  const btCollisionObject* object() const { return object_; }
  int child() const { return child_; }

 private:
  void Visit(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    const auto* p = static_cast<const PhysicsProxy*>(object->getUserPointer());
    if (!Wanted(p) || p->stale) return;
    Test(*object, *object->getCollisionShape(), object->getWorldTransform(), -1);
  }

  bool Wanted(const PhysicsProxy* p) const { return Queried(p, layerMask_, hitTriggers_); }

  static void Inverse(const btVector3& dir, btVector3& inverse, unsigned int signs[3]) {
    for (int i = 0; i < 3; ++i) {
      inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      signs[i] = inverse[i] < 0 ? 1u : 0u;
    }
  }

  // The children of a compound with a tree of its own whose boxes the ray meets.
  void TestTree(const btCollisionObject& object, const btCompoundShape& compound,
                const btTransform& placed) {
    const btTransform inverse = placed.inverse();
    const btVector3 from = inverse(from_);
    const btVector3 dir = inverse.getBasis() * dir_;
    btVector3 inv;
    unsigned int signs[3];
    Inverse(dir, inv, signs);
    groupStack_.clear();
    groupStack_.push_back(compound.getDynamicAabbTree()->m_root);
    while (!groupStack_.empty()) {
      const btDbvtNode* node = groupStack_.back();
      groupStack_.pop_back();
      const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
      btScalar enter = 0;
      if (!btRayAabb2(from, inv, signs, bounds, enter, 0, best_)) continue;
      if (node->isinternal()) {
        groupStack_.push_back(node->childs[0]);
        groupStack_.push_back(node->childs[1]);
      } else {
        const int i = node->dataAsInt;
        Test(object, *compound.getChildShape(i), placed * compound.getChildTransform(i), i);
      }
    }
  }

  void Test(const btCollisionObject& object, const btCollisionShape& shape,
            const btTransform& placed, int child) {
    const btMatrix3x3& basis = placed.getBasis();
    const LocalRay ray{basis.transpose() * (from_ - placed.getOrigin()), basis.transpose() * dir_};
    ShapeHit hit{0, btVector3(0, 0, 0)};
    bool found = false;
    switch (shape.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        found = HitBox(ray, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), hit);
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        found = HitSphere(ray, btVector3(0, 0, 0),
                          static_cast<const btSphereShape&>(shape).getRadius(), hit);
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        found =
            HitCapsule(ray, capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight(), hit);
        break;
      }
      case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        if (compound.getDynamicAabbTree() && compound.getDynamicAabbTree()->m_root &&
            compound.getNumChildShapes() > 8) {
          TestTree(object, compound, placed);
          return;
        }
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
          Test(object, *compound.getChildShape(i), placed * compound.getChildTransform(i), i);
        return;
      }
      default:  // the world builds no other shapes (an empty body has nothing to hit)
        return;
    }
    if (!found || hit.t >= best_) return;
    best_ = hit.t;
    normal_ = basis * hit.normal;
    object_ = &object;
    child_ = child;
  }

  btVector3 from_, dir_;
  btVector3 inverse_;
  unsigned int signs_[3];
  uint32_t layerMask_;
  bool hitTriggers_;
  btScalar best_;
  btVector3 normal_{0, 0, 0};
  const btCollisionObject* object_ = nullptr;
  int child_ = -1;
  std::vector<const btDbvtNode*>& groupStack_;
};

// Visits the leaves of a box tree whose boxes touch `box`, through a stack kept between calls.
template <class Visit>
void ForEachLeafTouching(const btDbvtNode& root, const btDbvtVolume& box,
                         std::vector<const btDbvtNode*>& stack, Visit visit) {
  stack.assign(1, &root);
  while (!stack.empty()) {
    const btDbvtNode* node = stack.back();
    stack.pop_back();
    if (!Intersect(node->volume, box)) continue;
    if (node->isinternal()) {
      stack.push_back(node->childs[0]);
      stack.push_back(node->childs[1]);
    } else {
      visit(*node);
    }
  }
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
  Impl& w = *impl_;
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0)) return std::nullopt;
  w.SyncForQuery();
  const float length = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  NearestRayHit hit(ToBt(origin), ToBt(dir), length, layerMask, hitTriggers, w.rayGroupStack);
  for (const Impl::Pending& p : w.pending)
    hit.VisitAt(*p.object, p.placed, p.center, p.radius);
  for (const btDbvt& tree : w.broadphase.m_sets)
    hit.Walk(tree, w.rayStack);
  if (!hit.found()) return std::nullopt;
  Collider* c = w.ColliderOf(*hit.object(), hit.child());
  if (!c) return std::nullopt;
  return RaycastHit{origin + dir * hit.distance(), FromBt(hit.normal()).normalized(),
                    hit.distance(), Ref<Collider>(c)};
}

}  // namespace engine

namespace engine {

void PhysicsWorld::ForEachColliderNear(Vector3 min, Vector3 max, uint32_t layerMask,
                                       bool includeTriggers,
                                       const std::function<bool(Collider&)>& visit) {
  Impl& w = *impl_;
  w.SyncForQuery();
  const btVector3 lo(std::min(min.x, max.x), std::min(min.y, max.y), std::min(min.z, max.z));
  const btVector3 hi(std::max(min.x, max.x), std::max(min.y, max.y), std::max(min.z, max.z));
  // Found first and visited after, so that the visitor may change the world.
  std::vector<uint64_t> found;
  auto children = [&](const btCollisionObject& object, const btCompoundShape& compound,
                      const btTransform& placed) {
    const btTransform inverse = placed.inverse();
    btVector3 localLo, localHi;
    btTransformAabb(lo, hi, 0, inverse, localLo, localHi);
    const btDbvt* tree = compound.getDynamicAabbTree();
    if (tree && tree->m_root) {
      ForEachLeafTouching(
          *tree->m_root, btDbvtVolume::FromMM(localLo, localHi), w.rayGroupStack,
          [&](const btDbvtNode& leaf) { found.push_back(w.ColliderIdOf(object, leaf.dataAsInt)); });
      return;
    }
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      btVector3 childLo, childHi;
      compound.getChildShape(i)->getAabb(compound.getChildTransform(i), childLo, childHi);
      if (TestAabbAgainstAabb2(childLo, childHi, localLo, localHi))
        found.push_back(w.ColliderIdOf(object, i));
    }
  };
  // One object, placed as given: its shape's box, or those of its compound's children.
  auto place = [&](const btCollisionObject& object, const btTransform& placed) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      children(object, static_cast<const btCompoundShape&>(shape), placed);
      return;
    }
    btVector3 shapeLo, shapeHi;
    shape.getAabb(placed, shapeLo, shapeHi);
    if (TestAabbAgainstAabb2(shapeLo, shapeHi, lo, hi)) found.push_back(w.ColliderIdOf(object, -1));
  };

  // Moved objects, where their transforms are.
  for (const Impl::Pending& p : w.pending)
    if (Queried(static_cast<const PhysicsProxy*>(p.object->getUserPointer()), layerMask,
                includeTriggers))
      place(*p.object, p.placed);
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  for (const btDbvt& tree : w.broadphase.m_sets) {
    if (!tree.m_root) continue;
    ForEachLeafTouching(*tree.m_root, box, w.rayStack, [&](const btDbvtNode& leaf) {
      const auto* object = static_cast<const btCollisionObject*>(
          static_cast<const btBroadphaseProxy*>(leaf.data)->m_clientObject);
      const auto* proxy = static_cast<const PhysicsProxy*>(object->getUserPointer());
      if (!Queried(proxy, layerMask, includeTriggers) || proxy->stale) return;
      const btCollisionShape& shape = *object->getCollisionShape();
      if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
        children(*object, static_cast<const btCompoundShape&>(shape), object->getWorldTransform());
      else
        found.push_back(w.ColliderIdOf(*object, -1));
    });
  }

  for (uint64_t id : found) {
    ColliderRecord* r = w.FindCollider(id);
    Collider* c = r ? r->collider.get() : nullptr;
    if (c && !visit(*c)) return;
  }
}

}  // namespace engine
