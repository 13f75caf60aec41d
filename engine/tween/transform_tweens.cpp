/*
 * Turns height, rotation and shake requests into drivers whose start and apply callbacks share
 * heap-held state. Start captures the transform's pose on the first step, and apply computes from
 * that capture, so errors don't build up from step to step. Both reach the transform through a Ref
 * and do nothing once it is gone. A shake plans its whole path in start; apply only samples it.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

float Lerp(float from, float to, float eased) {
  return from + (to - from) * eased;
}

// The turn from one angle to another the short way, in (-180, 180].
float ShortestTurn(float from, float to) {
  // fmod keeps the sign of the difference, so d lies in (-360, 360) and one correction is enough:
  // from 350 to 10 gives -340, then 20. A difference of -180 becomes 180.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

Vector3 RandomDirection(Random& random) {
  // A uniform z with a uniform angle around the axis spreads directions evenly over the sphere.
  const float z = random.Range(-1.0f, 1.0f);
  const float phi = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// The swings of a shake: rotation offsets to pass through (axis times angle in degrees), ending
// at rest, and the share of the duration each swing takes.
struct ShakePath {
  std::vector<Vector3> points;
  std::vector<float> ends;  // cumulative fractions of the duration, the last one 1
};

ShakePath MakeShakePath(Random& random, float duration, float strength, int vibrato,
                        float randomness, bool fadeOut) {
  // A vibrato of 10 over 0.5 seconds gives 5 points. The minimum of two leaves one real swing
  // before the rest point and keeps the divisor count - 1 above zero.
  const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  ShakePath path;
  Vector3 direction = RandomDirection(random);
  float total = 0;
  for (int i = 0; i < count; ++i) {
    if (i == count - 1) {
      path.points.push_back(Vector3::zero());
    } else {
      if (i > 0) {
        // Swing back, turned away from straight back by up to `randomness` degrees.
        Vector3 axis = Vector3::Cross(direction, RandomDirection(random)).normalized();
        // Parallel directions have no cross product to turn around, so up stands in, and right
        // when the swing itself lies along up.
        if (axis == Vector3::zero()) axis = Vector3::Cross(direction, Vector3::up()).normalized();
        if (axis == Vector3::zero()) axis = Vector3::right();
        direction = Quaternion::AngleAxis(random.Range(-randomness, randomness), axis) * -direction;
      }
      // With 5 points the swings are scaled by 1, 0.75, 0.5 and 0.25; the fifth is the rest point.
      const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count - 1) : 1;
      path.points.push_back(direction.normalized() * (strength * fade));
    }
    // Fading swings slow down as they die away.
    total += fadeOut ? static_cast<float>(i + 1) : 1.0f;
    path.ends.push_back(total);
  }
  // Five fading swings weigh 1 to 5, 15 in total, so they end at 1/15, 3/15, 6/15, 10/15 and 1.
  for (float& end : path.ends)
    end /= total;
  path.ends.back() = 1;
  return path;
}

Vector3 ShakeOffset(const ShakePath& path, float t, Ease ease) {
  // Finds the swing that contains t; the bound keeps i on the last swing.
  size_t i = 0;
  while (i + 1 < path.ends.size() && t > path.ends[i])
    ++i;
  const float begin = i == 0 ? 0.0f : path.ends[i - 1];
  const float span = path.ends[i] - begin;
  // Progress within this swing alone, so the ease shapes each swing rather than the whole shake.
  // With ends 0.5 and 1, t = 0.75 is halfway through the second.
  const float local = span > 0 ? std::clamp((t - begin) / span, 0.0f, 1.0f) : 1.0f;
  const Vector3 from = i == 0 ? Vector3::zero() : path.points[i - 1];
  return Vector3::Lerp(from, path.points[i], Evaluate(ease, local));
}

}  // namespace

Tween MoveHeightTo(Transform& transform, float y, float duration, bool snapping) {
  auto from = std::make_shared<float>(0.0f);
  Ref<Transform> target(transform);
  TweenDriver driver;
  driver.start = [from, target] {
    if (Transform* t = target.get()) *from = t->position().y;
  };
  driver.apply = [from, target, y, snapping](float t, Ease ease) {
    Transform* tr = target.get();
    if (!tr) return;
    Vector3 p = tr->position();
    p.y = t >= 1 ? y : Lerp(*from, y, Evaluate(ease, t));
    // Only the written height is rounded, never the start value. The last step is rounded too, so
    // a target of 2.4 ends at 2.
    if (snapping) p.y = std::round(p.y);
    tr->SetPosition(p);
  };
  return transform.engine().Service<TweenSystem>().Play(duration, std::move(driver),
                                                        Ref<Object>(transform));
}

Tween RotateTo(Transform& transform, Vector3 eulerAngles, float duration) {
  struct Turn {
    Vector3 from;
    Vector3 by;
  };
  auto turn = std::make_shared<Turn>();
  Ref<Transform> target(transform);
  TweenDriver driver;
  driver.start = [turn, target, eulerAngles] {
    Transform* t = target.get();
    if (!t) return;
    turn->from = t->eulerAngles();
    turn->by = {ShortestTurn(turn->from.x, eulerAngles.x),
                ShortestTurn(turn->from.y, eulerAngles.y),
                ShortestTurn(turn->from.z, eulerAngles.z)};
  };
  driver.apply = [turn, target, eulerAngles](float t, Ease ease) {
    Transform* tr = target.get();
    if (!tr) return;
    // The blend may end whole turns away from the request: from 350 to 10 it approaches 370. The
    // last step therefore writes the requested angles themselves.
    const Vector3 angles = t >= 1 ? eulerAngles : turn->from + turn->by * Evaluate(ease, t);
    tr->SetRotation(Quaternion::Euler(angles));
  };
  return transform.engine().Service<TweenSystem>().Play(duration, std::move(driver),
                                                        Ref<Object>(transform));
}

Tween ShakeRotation(Transform& transform, float duration, float strength, int vibrato,
                    float randomness, bool fadeOut) {
  struct Shake {
    Quaternion rest;
    ShakePath path;
  };
  auto shake = std::make_shared<Shake>();
  Ref<Transform> target(transform);
  TweenDriver driver;
  // Planning here rather than at the call makes the rest pose the one the object has after any
  // delay.
  driver.start = [shake, target, duration, strength, vibrato, randomness, fadeOut] {
    Transform* t = target.get();
    if (!t) return;
    shake->rest = t->localRotation();
    shake->path = MakeShakePath(t->engine().Service<TweenSystem>().random(), duration, strength,
                                vibrato, randomness, fadeOut);
  };
  driver.apply = [shake, target](float t, Ease ease) {
    Transform* tr = target.get();
    // The path stays empty when start found no transform.
    if (!tr || shake->path.points.empty()) return;
    if (t >= 1) {
      tr->SetLocalRotation(shake->rest);
      return;
    }
    const Vector3 offset = ShakeOffset(shake->path, t, ease);
    // The offset carries both parts of the rotation: its length is the angle, its direction the
    // axis.
    tr->SetLocalRotation(shake->rest * Quaternion::AngleAxis(offset.magnitude(), offset));
  };
  return transform.engine().Service<TweenSystem>().Play(duration, std::move(driver),
                                                        Ref<Object>(transform));
}

}  // namespace engine
