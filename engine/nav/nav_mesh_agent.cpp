/*
 * Passes an agent's calls on to the NavMesh system it belongs to. Enabling stores the system and
 * adds the agent to it; the other methods here reach it through System(). When that gives null,
 * queries fall back to false, zero or the object's own position. Each query asks for the whole
 * Status and picks one field from it.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

SB_DEFINE_COMPONENT(NavMeshAgent);

void NavMeshAgent::OnEnable() {
  nav_ = &Service<NavMesh>();
  nav_->Add(*this);
}

void NavMeshAgent::OnDisable() {
  // Goes through System(), so an agent whose worldId_ is 0 is not removed. The pointer is cleared
  // last because System() reads it.
  if (NavMesh* nav = System()) nav->Remove(*this);
  nav_ = nullptr;
}

NavMesh* NavMeshAgent::System() const {
  return worldId_ != 0 ? nav_ : nullptr;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavMesh* nav = System();
  return nav && nav->SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
  NavMesh* nav = System();
  return nav ? nav->Status(*this).destination : transform().position();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  // The flag is kept even without a system. Only stopping calls Halt; resuming just clears the
  // flag.
  isStopped_ = stopped;
  if (NavMesh* nav = System(); nav && stopped) nav->Halt(*this);
}

void NavMeshAgent::ResetPath() {
  if (NavMesh* nav = System()) nav->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vector3 position) {
  NavMesh* nav = System();
  return nav && nav->Warp(*this, position);
}

bool NavMeshAgent::pathPending() const {
  NavMesh* nav = System();
  return nav && nav->Status(*this).pathPending;
}

bool NavMeshAgent::hasPath() const {
  NavMesh* nav = System();
  return nav && nav->Status(*this).hasPath;
}

float NavMeshAgent::remainingDistance() const {
  NavMesh* nav = System();
  return nav ? nav->Status(*this).remainingDistance : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
  NavMesh* nav = System();
  return nav ? nav->Status(*this).velocity : Vector3::zero();
}

bool NavMeshAgent::isOnNavMesh() const {
  NavMesh* nav = System();
  return nav && nav->Status(*this).onNavMesh;
}

Vector3 NavMeshAgent::steeringTarget() const {
  NavMesh* nav = System();
  return nav ? nav->Status(*this).steeringTarget : transform().position();
}

}  // namespace engine
