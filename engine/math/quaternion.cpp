/*
 * Composes, applies and takes apart rotations, with degrees at the interface and radians inside.
 * Euler builds its result from three AngleAxis turns joined by the product operator, and
 * eulerAngles undoes that composition through the matching matrix entries. Inputs and results are
 * passed by value and no state is shared. The formulas expect unit quaternions, so lengths are
 * restored wherever drift or blending could matter.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign of its input, so -90 gives -90 and then 270. A tiny negative such as
// -0.00001 would read as almost 360, so that last sliver becomes 0.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}
}  // namespace

Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Two cross products replace a matrix; this holds for unit length. For 90 degrees about y, forward
// gives t = (1.414, 0, 0), and the sum is (1, 0, 0), which is right.
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = deg * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor acts first. eulerAngles relies on this order of factors.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
         AngleAxis(zDeg, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // Rotation matrix entries of q = Ry * Rx * Rz.
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  // Rounding can push the sine just past 1, where asin would return NaN.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: fold the y turn into z.
    float m01 = 2 * (q.x * q.y - q.w * q.z);
    // Here y and z turn about one axis, so only their combination is known: Euler(90, 30, 50)
    // reads back as (90, 0, 20).
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    ey = 0;
    ez = std::atan2(-m01, m00);
  }
  return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  // A near-zero length has no direction to keep, and dividing by it would blow up.
  if (m < 1e-8f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping one takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // With a tiny angle the sine below nears 0, so blend linearly and restore the length.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as equal, so the result stays within 0 to 180.
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace engine
