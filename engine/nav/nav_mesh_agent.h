#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class NavMesh;
struct AgentRecord;

// Moves its object over the navigation mesh towards a destination, every frame in scaled time:
// it speeds up and slows down at `acceleration`, keeps under `speed`, turns towards where it goes
// at `angularSpeed` (degrees per second) and comes to rest `stoppingDistance` short of the end.
//
// A path asked for with SetDestination is worked out in the next navigation update; until then an
// agent without a path reports pathPending, while an agent that has one keeps following it.
class NavMeshAgent final : public Behaviour {
  SB_COMPONENT(NavMeshAgent, Behaviour)
 public:
  void OnEnable() override;
  void OnDisable() override;

  // False when the agent is not on the mesh (or not enabled) or no point of the mesh is near the
  // target.
  SB_METHOD(bool, SetDestination)(Vector3 target);
  Vector3 destination() const;
  bool isStopped() const { return isStopped_; }
  // A stopped agent stands still at once and keeps its path.
  void SetIsStopped(bool stopped);
  SB_METHOD(void, Stop)() { SetIsStopped(true); }
  SB_METHOD(void, Resume)() { SetIsStopped(false); }
  // Drops the path; the agent brakes to a stop.
  SB_METHOD(void, ResetPath)();
  // Puts the agent at the nearest point of the mesh, dropping its path.
  bool Warp(Vector3 position);

  bool pathPending() const;
  bool hasPath() const;
  // Along the path to its end; 0 without a path, infinite while the first path is pending.
  float remainingDistance() const;
  Vector3 velocity() const;
  bool isOnNavMesh() const;
  // The corner of the path the agent is heading for.
  Vector3 steeringTarget() const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration) { acceleration_ = acceleration; }
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  bool autoBraking() const { return autoBraking_; }
  void SetAutoBraking(bool braking) { autoBraking_ = braking; }
  // Height of the object's origin above the mesh.
  float baseOffset() const { return baseOffset_; }
  void SetBaseOffset(float offset) { baseOffset_ = offset; }
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }

 private:
  friend class NavMesh;
  NavMesh* System() const;

  SB_FIELD(float, speed_) = 3.5f;
  SB_FIELD(float, acceleration_) = 8;
  SB_FIELD(float, angularSpeed_) = 120;
  SB_FIELD(float, stoppingDistance_) = 0;
  SB_FIELD(bool, autoBraking_) = true;
  SB_FIELD(float, baseOffset_) = 0;
  SB_FIELD(bool, updateRotation_) = true;
  bool isStopped_ = false;
  uint64_t worldId_ = 0;
  AgentRecord* record_ = nullptr;  // its record in the system, while it is in one
  // The system it is in, while enabled; scenes (and their agents) go before the engine's systems.
  NavMesh* nav_ = nullptr;
};

}  // namespace engine
