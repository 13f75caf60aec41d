/*
 * Turns a collider into world-space line segments, and maps one such segment to window pixels.
 * ColliderOutline reads the collider's world centre, rotation and scale once, then builds its
 * shape from straight pieces laid along the turned axes, with full rings coming from Circle.
 * ProjectSegment moves both ends of a segment to clip space, cuts off what lies behind the eye and
 * only then divides by w. Neither function keeps state between calls.
 */
#include "render/inspector/overlay_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace render {

namespace {

// Each step turns 15 degrees; a capsule's cap spends half the steps on half a turn, so its pieces
// match the rings'.
constexpr int kCircleSteps = 24;

// A circle of `radius` around `center` in the plane of the unit vectors u and v.
void Circle(std::vector<Segment3>& out, engine::Vector3 center, engine::Vector3 u,
            engine::Vector3 v, float radius) {
  // The last piece runs to i = kCircleSteps, a full turn, which closes the ring without a special
  // case.
  auto at = [&](int i) {
    const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSteps;
    return center + u * (std::cos(t) * radius) + v * (std::sin(t) * radius);
  };
  for (int i = 0; i < kCircleSteps; ++i)
    out.push_back({at(i), at(i + 1)});
}

struct Clip {
  float x, y, z, w;
};

// Keeps w, which Mat4::TransformPoint drops: the cut at the eye has to happen before the division.
Clip ToClip(const Mat4& m, engine::Vector3 p) {
  auto row = [&](int r) {
    return m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3);
  };
  return {row(0), row(1), row(2), row(3)};
}

}  // namespace

std::vector<Segment3> ColliderOutline(const engine::Collider& collider) {
  const engine::ColliderShape& shape = collider.shape();
  const engine::Vector3 center = collider.worldCenter();
  const engine::Quaternion turn = collider.worldRotation();
  const engine::Vector3 scale = collider.worldScale();
  const engine::Vector3 axes[3] = {turn * engine::Vector3{1, 0, 0}, turn * engine::Vector3{0, 1, 0},
                                   turn * engine::Vector3{0, 0, 1}};
  // A mirrored object has a negative scale, which must not turn a radius or a height negative.
  const float scales[3] = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
  std::vector<Segment3> out;
  switch (shape.kind) {
    case engine::ColliderShape::Kind::Box: {
      const engine::Vector3 half = engine::Vector3::Scale(shape.size, scale) * 0.5f;
      // The bits of i pick the side on each axis: corner 5 (binary 101) is +x, -y, +z.
      auto corner = [&](int i) {
        return center + axes[0] * ((i & 1) ? half.x : -half.x) +
               axes[1] * ((i & 2) ? half.y : -half.y) + axes[2] * ((i & 4) ? half.z : -half.z);
      };
      // Edges join corners that differ in one axis.
      for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
          if (!(i & bit)) out.push_back({corner(i), corner(i | bit)});
      break;
    }
    case engine::ColliderShape::Kind::Sphere: {
      // The sphere stays round under uneven scale by taking the largest: radius 0.5 with scales 1,
      // 2, 3 gives 1.5.
      const float radius = shape.radius * std::max({scales[0], scales[1], scales[2]});
      Circle(out, center, axes[0], axes[1], radius);
      Circle(out, center, axes[1], axes[2], radius);
      Circle(out, center, axes[2], axes[0], radius);
      break;
    }
    case engine::ColliderShape::Kind::Capsule: {
      const int along = std::clamp(shape.direction, 0, 2);
      // For direction 1 (y) these are 2 and 0, the two axes the rings lie in.
      const int across1 = (along + 1) % 3, across2 = (along + 2) % 3;
      const float radius = shape.radius * std::max(scales[across1], scales[across2]);
      // The height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5 from the
      // centre to each ring.
      const float half = std::max(shape.height * scales[along] * 0.5f - radius, 0.0f);
      const engine::Vector3 a = axes[along], u = axes[across1], v = axes[across2];
      for (float end : {-half, half}) {
        const engine::Vector3 c = center + a * end;
        Circle(out, c, u, v, radius);
        // The cap: half circles beyond the end.
        const float sign = end < 0 ? -1.0f : 1.0f;
        for (const engine::Vector3& side : {u, v})
          for (int i = 0; i < kCircleSteps / 2; ++i) {
            auto at = [&](int k) {
              const float t =
                  std::numbers::pi_v<float> * static_cast<float>(k) / (kCircleSteps / 2);
              return c + side * (std::cos(t) * radius) + a * (sign * std::sin(t) * radius);
            };
            out.push_back({at(i), at(i + 1)});
          }
      }
      for (const engine::Vector3& side : {u, -u, v, -v})
        out.push_back({center - a * half + side * radius, center + a * half + side * radius});
      break;
    }
  }
  return out;
}

std::optional<std::pair<engine::Vector2, engine::Vector2>> ProjectSegment(
    const Mat4& viewProjection, const Segment3& segment, float width, float height) {
  constexpr float kNearestW = 1e-3f;
  Clip a = ToClip(viewProjection, segment.a);
  Clip b = ToClip(viewProjection, segment.b);
  if (a.w < kNearestW && b.w < kNearestW) return std::nullopt;
  // Cut at the plane just in front of the eye.
  auto cut = [&](Clip& behind, const Clip& front) {
    // Here front.w is at least kNearestW and behind.w is below it, so the divisor is positive.
    // With w of -1 and 1, t is 1.001 / 2 = 0.5005.
    const float t = (kNearestW - behind.w) / (front.w - behind.w);
    behind = {behind.x + (front.x - behind.x) * t, behind.y + (front.y - behind.y) * t,
              behind.z + (front.z - behind.z) * t, kNearestW};
  };
  // At most one cut runs: the early return left an end in front, and a cut end has w equal to
  // kNearestW, which passes the next test.
  if (a.w < kNearestW) cut(a, b);
  if (b.w < kNearestW) cut(b, a);
  auto pixel = [&](const Clip& c) {
    // x / w of -1 lands on 0 and 1 on the width; y is flipped because window rows count downwards.
    // Points beyond the window's sides are kept.
    return engine::Vector2{(c.x / c.w * 0.5f + 0.5f) * width, (0.5f - c.y / c.w * 0.5f) * height};
  };
  return std::pair{pixel(a), pixel(b)};
}

}  // namespace render
