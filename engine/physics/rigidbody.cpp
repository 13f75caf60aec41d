/*
 * Keeps a rigid body's settings and passes its calls on to the physics world while the body is in
 * it. Enabling enters the world and disabling leaves it; in between, worldId_ is nonzero and
 * World() finds the service. Setters store the value and then report an edit, while velocities are
 * read from the simulation and fall back to the stored copies outside it.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

SB_DEFINE_COMPONENT(Rigidbody);

void Rigidbody::OnEnable() {
  Service<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = World()) world->Remove(*this);
}

PhysicsWorld* Rigidbody::World() const {
  // Null both when the body is not in the world and when the engine has no physics service, so
  // callers need one test.
  return worldId_ != 0 ? engine().FindService<PhysicsWorld>() : nullptr;
}

void Rigidbody::Edited() {
  if (PhysicsWorld* world = World()) world->ComponentEdited(*this);
}

void Rigidbody::SetMass(float mass) {
  // Bullet treats a mass of 0 as static, so zero, negative and NaN values all become 1e-7.
  mass_ = mass > 1e-7f ? mass : 1e-7f;
  Edited();
}

Vector3 Rigidbody::velocity() const {
  PhysicsWorld* world = World();
  return world ? world->Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  // Stored even when no world takes it, so velocity() can return it until the body enters.
  velocity_ = velocity;
  if (PhysicsWorld* world = World()) world->SetVelocity(*this, velocity);
}

Vector3 Rigidbody::angularVelocity() const {
  PhysicsWorld* world = World();
  return world ? world->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  angularVelocity_ = velocity;
  if (PhysicsWorld* world = World()) world->SetAngularVelocity(*this, velocity);
}

Vector3 Rigidbody::centerOfMass() const {
  PhysicsWorld* world = World();
  return world ? world->CenterOfMass(*this) : customCenterOfMass_.value_or(Vector3::zero());
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  customCenterOfMass_ = local;
  Edited();
}
void Rigidbody::ResetCenterOfMass() {
  customCenterOfMass_.reset();
  Edited();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // The offset is rotated but not scaled: the local centre is measured in world units.
  return transform().position() + transform().rotation() * centerOfMass();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // Outside the world a force is dropped, not saved for later.
  if (PhysicsWorld* world = World()) world->ApplyForce(*this, force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (PhysicsWorld* world = World()) world->ApplyForceAtPosition(*this, force, worldPoint, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (PhysicsWorld* world = World()) world->ApplyTorque(*this, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
  AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody::MovePosition(Vector3 position) {
  // Unlike a force, the request is kept while the body is out of the world, and PhysicsWorld::Add
  // marks it on entry. A second call before it is taken replaces the first.
  movePosition_ = position;
  if (PhysicsWorld* world = World()) world->MoveAsked(*this);
}
void Rigidbody::MoveRotation(Quaternion rotation) {
  moveRotation_ = rotation.normalized();
  if (PhysicsWorld* world = World()) world->MoveAsked(*this);
}

bool Rigidbody::IsSleeping() const {
  PhysicsWorld* world = World();
  return world && world->IsSleeping(*this);
}

void Rigidbody::WakeUp() {
  if (PhysicsWorld* world = World()) world->WakeUp(*this);
}

void Rigidbody::Sleep() {
  if (PhysicsWorld* world = World()) world->Sleep(*this);
}

}  // namespace engine
