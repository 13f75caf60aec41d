/*
 * Carries out the calls that components and the engine make on the physics world by working on the
 * records and the Bullet world held in Impl. A component's worldId_ leads to its record; with no
 * record, a call does nothing or answers from the component's own fields. Edits and move requests
 * only mark a record, and Step brings marked records up to date before it simulates. Velocity
 * writes, forces and torques go to Bullet at once, after ApplySettings has passed on any settings
 * still waiting.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/bullet_world.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  impl_->gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));
  for (BodyRecord& b : impl_->bodies)
    b.body->activate(true);
}

// Both rows are written so the matrix stays symmetric and either order of layers reads the same.
// Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5. A layer outside 0 to 31 changes
// nothing.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
  auto& m = impl_->collides;
  const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  // Bullet asks the pair filter when a pair enters its cache, so new bits alone do not reach pairs
  // already there; the flag records that the matrix changed.
  impl_->matrixChanged = true;
}

void PhysicsWorld::IgnoreLayerCollision(std::string_view layerA, std::string_view layerB,
                                        bool ignore) {
  // Names are not checked here: one is dropped when its index falls outside 0 to 31.
  IgnoreLayerCollision(impl_->engine.layers().NameToLayer(layerA),
                       impl_->engine.layers().NameToLayer(layerB), ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  // A set bit means the layers collide, so the answer is inverted. With 3 and 5 ignored, row 3 is
  // 0xffffffdf; shifted right by 5 its low bit is 0, which gives true.
  return ((impl_->collides[static_cast<size_t>(layerA)] >> layerB) & 1u) == 0;
}

int PhysicsWorld::colliderCount() const {
  return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::bodyCount() const {
  return static_cast<int>(impl_->bodies.size());
}
int PhysicsWorld::simulatedObjectCount() const {
  return impl_->world.getNumCollisionObjects();
}
uint64_t PhysicsWorld::poseSyncCount() const {
  return impl_->poseSyncs;
}

void PhysicsWorld::Step(double dt) {
  Impl& w = *impl_;
  w.SyncForStep();
  // Counted after the sync because Unsettle tests stepCount > enteredAtStep: a collider that
  // entered at count 7 is still being set up during its first sync, as 7 > 7 is false.
  ++w.stepCount;
  // With 0 substeps Bullet advances by exactly dt in one go, without its own fixed-step clock or
  // interpolation.
  w.world.stepSimulation(static_cast<btScalar>(dt), 0);
  w.WriteBack();
  // All entries are gathered before the first call goes out, and transforms are already written
  // back, so receivers see the poses after the step.
  w.Deliver(w.FindNewContacts());
}

void PhysicsWorld::SimulateOnly(double dt) {
  impl_->world.stepSimulation(static_cast<btScalar>(dt), 0);
}

// ---------------------------------------------------------------------------------------------
// Entering and leaving

void PhysicsWorld::ComponentEdited(Collider& collider) {
  if (ColliderRecord* r = impl_->FindCollider(collider.worldId_))
    impl_->Mark(*r, kMarkEdited, false);
}

void PhysicsWorld::ComponentEdited(Rigidbody& body) {
  if (BodyRecord* b = impl_->FindBody(body.worldId_)) impl_->Mark(*b, kMarkEdited, false);
}

void PhysicsWorld::MoveAsked(Rigidbody& body) {
  // Marked as moved but not stale: the transform itself stays put until the step, so queries can
  // go on using the box in Bullet.
  if (BodyRecord* b = impl_->FindBody(body.worldId_)) impl_->Mark(*b, kMarkMoved, false);
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.worldId_ != 0) return;
  Impl& w = *impl_;
  ColliderRecord& r = w.colliders.Add();
  r.collider = Ref<Collider>(collider);
  r.enteredAtStep = w.stepCount;
  collider.worldId_ = r.id;
  // Bodies and colliders report to the same follower, and their ids come from separate tables that
  // can give equal values. The top bit, which ids leave free, tells them apart.
  collider.transform().AddFollower(&w, r.id | Impl::kColliderToken);
  w.Place(r);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (ColliderRecord* r = impl_->FindCollider(collider.worldId_)) impl_->DropCollider(*r);
  collider.worldId_ = 0;
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.worldId_ != 0) return;
  Impl& w = *impl_;
  BodyRecord& b = w.bodies.Add();
  b.rigidbody = Ref<Rigidbody>(body);
  body.worldId_ = b.id;
  body.transform().AddFollower(&w, b.id);
  w.RebuildBody(b);
  // Colliders already in the world below it now move with it.
  std::vector<Collider*> below;
  // The walk goes on below nested rigid bodies; the attachedRigidbody() test leaves out colliders
  // that belong to a nearer one. Colliders with worldId_ 0 are skipped, since their own Add places
  // them.
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    for (Collider* c : o.GetComponents<Collider>())
      if (c->worldId_ != 0 && c->attachedRigidbody() == &body) below.push_back(c);
    for (Transform* child : o.transform().children())
      collect(child->gameObject());
  };
  collect(body.gameObject());
  for (Collider* c : below)
    if (ColliderRecord* r = w.FindCollider(c->worldId_)) w.Place(*r);
  // A move asked for while it was out of the world waits for the next step.
  if (body.movePosition_ || body.moveRotation_) MoveAsked(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
  Impl& w = *impl_;
  if (BodyRecord* b = w.FindBody(body.worldId_)) {
    // Velocities are copied back before the record is dropped, so the component can still report
    // them while out of the world.
    body.velocity_ = FromBt(b->body->getLinearVelocity());
    body.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    w.DropBody(*b);
  }
  body.worldId_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Body state

Vector3 PhysicsWorld::Velocity(const Rigidbody& body) const {
  const BodyRecord* b = impl_->FindBody(body.worldId_);
  return b ? FromBt(b->body->getLinearVelocity()) : body.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& body, Vector3 velocity) {
  if (BodyRecord* b = impl_->FindBody(body.worldId_)) {
    // Setters only mark the record, so waiting settings must reach Bullet before the velocity
    // does. The forced activate then wakes a sleeping body, which Bullet would otherwise not move.
    impl_->ApplySettings(*b, false);
    b->body->setLinearVelocity(ToBt(velocity));
    b->body->activate(true);
  }
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& body) const {
  const BodyRecord* b = impl_->FindBody(body.worldId_);
  return b ? FromBt(b->body->getAngularVelocity()) : body.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, Vector3 velocity) {
  if (BodyRecord* b = impl_->FindBody(body.worldId_)) {
    impl_->ApplySettings(*b, false);
    b->body->setAngularVelocity(ToBt(velocity));
    b->body->activate(true);
  }
}

Vector3 PhysicsWorld::CenterOfMass(const Rigidbody& body) {
  BodyRecord* b = impl_->FindBody(body.worldId_);
  if (!b) return body.customCenterOfMass().value_or(Vector3::zero());
  // A waiting edit can change the centre, so records are synced before it is read. The pointer b
  // stays good only while no body record is added or erased in between.
  impl_->SyncForQuery();
  return b->centerOfMass;
}

void PhysicsWorld::ApplyForce(Rigidbody& body, Vector3 force, ForceMode mode) {
  BodyRecord* b = impl_->FindBody(body.worldId_);
  if (!b) return;
  // Besides the kinematic flag, this brings b->mass up to date for the Acceleration case.
  impl_->ApplySettings(*b, false);
  if (b->kinematic) return;
  btRigidBody& rb = *b->body;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass when it integrates, so multiplying first cancels it: with mass
      // 2, a value of 10 becomes a force of 20 and accelerates by 10, where Force would give 5.
      rb.applyCentralForce(f * b->mass);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + f);
      break;
  }
  rb.activate(true);
}

void PhysicsWorld::ApplyForceAtPosition(Rigidbody& body, Vector3 force, Vector3 worldPoint,
                                        ForceMode mode) {
  BodyRecord* b = impl_->FindBody(body.worldId_);
  if (!b) return;
  impl_->ApplySettings(*b, false);
  if (b->kinematic) return;
  btRigidBody& rb = *b->body;
  // Bullet wants the lever arm from the centre of mass, in world axes. A force (0, 10, 0) at an
  // offset of (1, 0, 0) adds a torque of (0, 0, 10).
  const btVector3 at = ToBt(worldPoint) - rb.getCenterOfMassPosition();
  // The floor keeps the factor positive whatever the record holds; its mass field starts at -1.
  const float mass = std::max(1e-6f, b->mass);
  btVector3 f = ToBt(force);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    rb.applyForce(f, at);
  else
    rb.applyImpulse(f, at);
  rb.activate(true);
}

void PhysicsWorld::ApplyTorque(Rigidbody& body, Vector3 torque, ForceMode mode) {
  BodyRecord* b = impl_->FindBody(body.worldId_);
  if (!b) return;
  impl_->ApplySettings(*b, false);
  if (b->kinematic) return;
  btRigidBody& rb = *b->body;
  const btVector3 t = ToBt(torque);
  // Acceleration and velocity change ignore the inertia: scale by the inertia tensor.
  const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Bullet applies the inverse inertia later, which cancels this factor: with inertia 4 about
      // an axis, a value of 3 becomes a torque of 12 and an angular acceleration of 3.
      rb.applyTorque(inertia * t);
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      // Setting the velocity directly bypasses the angular factor that Bullet's torque calls
      // apply, so it is multiplied in here; an axis with factor 0 gains no spin.
      rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
      break;
  }
  rb.activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
  const BodyRecord* b = impl_->FindBody(body.worldId_);
  // A body that Bullet merely wants to deactivate still counts as awake.
  return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(Rigidbody& body) {
  if (BodyRecord* b = impl_->FindBody(body.worldId_)) b->body->activate(true);
}

void PhysicsWorld::Sleep(Rigidbody& body) {
  BodyRecord* b = impl_->FindBody(body.worldId_);
  if (!b || b->kinematic) return;
  // Velocities are cleared first so that the body does not resume its old motion when something
  // wakes it.
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
  b->body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
