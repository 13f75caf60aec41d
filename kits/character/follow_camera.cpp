#include "kits/character/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace kits::character {

SB_DEFINE_COMPONENT(FollowCamera);

namespace {

// A move of the camera by others larger than this is a placement, not a shake.
constexpr float kTeleport = 5;
// Gap kept between the camera and what it pulled in front of.
constexpr float kClearance = 0.2f;
// How fast a pulled-in camera goes back out, per second.
constexpr float kEaseOut = 3;
// How fast it rises when the way behind is short, and settles back, per second.
constexpr float kRiseRate = 6;
constexpr float kSettleRate = 1.5f;
// The share of its distance a way must leave clear for the camera not to rise.
constexpr float kEnoughRoom = 0.5f;
// The rises tried, as shares of the largest.
constexpr float kRiseSteps[] = {1.0f / 3, 2.0f / 3, 1};
// Steepest way down to the look point, in degrees: the camera keeps a heading to look along.
constexpr float kSteepest = 80;

float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Frame-rate independent easing: the same share of the distance per second at any frame time.
float Ease(float rate, float dt) {
  return rate > 0 ? 1 - std::exp(-rate * dt) : 1;
}

bool Under(const engine::Transform& t, const engine::Transform& root) {
  for (const engine::Transform* p = &t; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

}  // namespace

void FollowCamera::OnEnable() {
  started_ = false;
}

float FollowCamera::ClearDistance(engine::Vector3 from, engine::Vector3 to) const {
  const engine::Vector3 way = to - from;
  const float length = way.magnitude();
  if (length <= 1e-4f) return length;
  const engine::Vector3 dir = way * (1 / length);
  // A ray down the middle and four along the edges of the view's near end.
  engine::Vector3 side = engine::Vector3::Cross(engine::Vector3::up(), dir);
  side = side.magnitude() > 1e-4f ? side.normalized() : engine::Vector3::right();
  const engine::Vector3 up = engine::Vector3::Cross(dir, side).normalized();
  const engine::Vector3 edges[] = {{},
                                   side * collisionRadius,
                                   side * -collisionRadius,
                                   up * collisionRadius,
                                   up * -collisionRadius};
  auto& physics = Service<engine::PhysicsWorld>();
  const engine::Transform* followed = target.get();
  // The rays stay within this box: with nothing in it but the target, none can meet anything.
  const float reach = std::fabs(collisionRadius) + 0.01f;
  const engine::Vector3 margin{reach, reach, reach};
  bool near = false;
  const engine::Vector3 low{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)};
  const engine::Vector3 high{std::max(from.x, to.x), std::max(from.y, to.y),
                             std::max(from.z, to.z)};
  physics.ForEachColliderNear(low - margin, high + margin, engine::PhysicsWorld::kAllLayers, false,
                              [&](engine::Collider& c) {
                                near = !followed || !Under(c.transform(), *followed);
                                return !near;
                              });
  if (!near) return length;
  float clear = length;
  for (const engine::Vector3& edge : edges) {
    engine::Vector3 origin = from + edge;
    float travelled = 0;
    // The target's own colliders are looked through: cast again from beyond them.
    for (int tries = 0; tries < 4 && travelled < clear; ++tries) {
      const auto hit =
          physics.Raycast(origin, dir, clear - travelled, engine::PhysicsWorld::kAllLayers, false);
      if (!hit) break;
      const engine::Collider* collider = hit->collider.get();
      if (collider && followed && Under(collider->transform(), *followed)) {
        travelled += hit->distance + 0.05f;
        origin = from + edge + dir * travelled;
        continue;
      }
      clear = std::min(clear, travelled + hit->distance);
      break;
    }
  }
  return clear;
}

engine::Vector3 FollowCamera::Raised(engine::Vector3 way, float rise) const {
  const engine::Vector3 level{way.x, 0, way.z};
  const float across = level.magnitude();
  const float length = way.magnitude();
  if (rise <= 0 || across <= 1e-4f) return way;
  constexpr float kDegrees = 3.14159265f / 180;
  const float angle = std::min(std::atan2(way.y, across) / kDegrees + rise, kSteepest) * kDegrees;
  return level * (length * std::cos(angle) / across) +
         engine::Vector3::up() * (length * std::sin(angle));
}

float FollowCamera::WantedRise(engine::Vector3 look, engine::Vector3 way, float ownFree,
                               float risenFree) const {
  const float enough = way.magnitude() * kEnoughRoom;
  if (maxRise <= 0 || ownFree >= enough) return 0;
  if (rise_ > 0 && risenFree >= enough) return rise_;
  float best = 0, roomiest = ownFree;
  for (const float step : kRiseSteps) {
    const float rise = maxRise * step;
    const float room = ClearDistance(look, look + Raised(way, rise));
    if (room >= enough) return rise;
    if (room > roomiest) {
      roomiest = room;
      best = rise;
    }
  }
  return best;
}

void FollowCamera::LateUpdate() {
  const engine::Transform* followed = target.get();
  if (!followed) return;
  const float dt = Time().deltaTime();
  const float wantedYaw = followed->eulerAngles().y;
  if (!started_) {
    started_ = true;
    yaw_ = wantedYaw;
    pivot_ = followed->position();
    distance_ = offset.magnitude() + lookHeight;
    carried_ = {};
  } else {
    const engine::Vector3 moved = transform().position() - placed_;
    carried_ = moved.magnitude() > kTeleport ? engine::Vector3{} : carried_ + moved;
    yaw_ += DeltaAngle(yaw_, wantedYaw) * Ease(turnSpeed, dt);
    pivot_ = engine::Vector3::Lerp(pivot_, followed->position(), Ease(smoothing, dt));
  }
  const engine::Vector3 look = pivot_ + engine::Vector3::up() * lookHeight;
  const engine::Vector3 own = pivot_ + engine::Quaternion::Euler(0, yaw_, 0) * offset - look;
  const float ownFree = ClearDistance(look, look + own);
  const float wasRisen = rise_;
  const float risenFree =
      wasRisen > 0 ? ClearDistance(look, look + Raised(own, wasRisen)) : ownFree;
  const float wantedRise = WantedRise(look, own, ownFree, risenFree);
  rise_ += (wantedRise - rise_) * Ease(wantedRise > rise_ ? kRiseRate : kSettleRate, dt);
  if (wantedRise == 0 && rise_ < 0.5f) rise_ = 0;
  const engine::Vector3 way = Raised(own, rise_);
  const engine::Vector3 wanted = look + way;
  const float full = way.magnitude();
  float free = risenFree;
  if (rise_ != wasRisen) free = rise_ > 0 ? ClearDistance(look, wanted) : ownFree;
  const float clear =
      free >= full ? full
                   : std::max(free - collisionRadius - kClearance, std::min(minDistance, full));
  // In at once, so nothing comes between; back out gently.
  distance_ = clear < distance_ ? clear : distance_ + (clear - distance_) * Ease(kEaseOut, dt);
  distance_ = std::min(distance_, full);
  const engine::Vector3 at = full > 1e-4f ? look + way * (distance_ / full) : wanted;
  placed_ = at + carried_;
  transform().SetPosition(placed_);
  transform().LookAt(look);
}

}  // namespace kits::character
