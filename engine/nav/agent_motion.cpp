// How an agent moves along its path in one frame.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/nav/detail/detour_mesh.h"

namespace engine {

namespace {

constexpr float kArrived = 1e-3f;

// The heading (degrees about the vertical) that faces along a flat direction.
float Heading(Vector3 direction) {
  return std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
}

float TowardsAngle(float current, float target, float maxStep) {
  float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
  return current + std::clamp(delta, -maxStep, maxStep);
}

}  // namespace

void NavMesh::Impl::Move(AgentRecord& r, NavMeshAgent& agent, float dt) {
  if (agent.isStopped()) {
    r.velocity = {};
    return;
  }
  if (dt <= 0) return;

  // Where it wants to go: towards the next corner, braking so as to halt at the stopping distance.
  const Vector3 position{r.corridor.getPos()[0], r.corridor.getPos()[1], r.corridor.getPos()[2]};
  Vector3 desired;
  const float left = r.remaining - agent.stoppingDistance();
  if (r.hasPath && left > kArrived) {
    float speed = std::max(0.0f, agent.speed());
    if (agent.autoBraking())
      speed = std::min(speed, std::sqrt(2 * std::max(0.0f, agent.acceleration()) * left));
    desired = Vector3::Flat(r.steering - position).normalized() * speed;
  }

  // Velocity changes no faster than the acceleration allows.
  const Vector3 change = desired - r.velocity;
  const float maxChange = std::max(0.0f, agent.acceleration()) * dt;
  r.velocity =
      change.magnitude() <= maxChange ? desired : r.velocity + change.normalized() * maxChange;
  if (r.velocity.sqrMagnitude() == 0) return;

  Vector3 step = r.velocity * dt;
  if (r.hasPath && step.magnitude() > r.remaining) step = step.normalized() * r.remaining;
  const Vector3 next = position + step;
  r.corridor.movePosition(Ptr(next), current->query, &filter);
  const Vector3 moved{r.corridor.getPos()[0], r.corridor.getPos()[1], r.corridor.getPos()[2]};

  Transform& t = agent.transform();
  r.written = moved + Vector3{0, agent.baseOffset(), 0};
  t.SetPosition(r.written);
  if (agent.updateRotation()) {
    const Vector3 heading = Vector3::Flat(r.velocity);
    if (heading.sqrMagnitude() > 1e-6f) {
      // The heading it gave its transform last time, unless something else turned it since.
      const float facing = t.changeCount() == r.yawChange + 1 ? r.yaw : t.eulerAngles().y;
      const float yaw =
          TowardsAngle(facing, Heading(heading), std::max(0.0f, agent.angularSpeed()) * dt);
      if (yaw != facing || t.changeCount() != r.yawChange + 1)
        t.SetRotation(Quaternion::AngleAxis(yaw, Vector3::up()));
      r.yaw = yaw;
      r.yawChange = t.changeCount();
    }
  }
  Measure(r);
}

}  // namespace engine
