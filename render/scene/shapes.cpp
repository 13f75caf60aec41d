#include "render/scene/shapes.h"

#include <cmath>

#include "render/scene/matrix.h"

namespace render {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;
// Round shapes are cut into this many slices around: enough to look round at game distances.
constexpr int kSegments = 16;

void Push(Mesh& mesh, Vector3 p, Vector3 n, float u, float v) {
  mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}, 1});
}

uint32_t Base(const Mesh& mesh) {
  return static_cast<uint32_t>(mesh.vertices.size());
}

// A flat rectangle of size |u| x |v| around `center`, facing cross(u, v).
void AddFace(Mesh& mesh, Vector3 center, Vector3 u, Vector3 v) {
  const Vector3 n = Vector3::Cross(u, v).normalized();
  const uint32_t b = Base(mesh);
  Push(mesh, center - u * 0.5f - v * 0.5f, n, 0, 0);
  Push(mesh, center + u * 0.5f - v * 0.5f, n, 1, 0);
  Push(mesh, center + u * 0.5f + v * 0.5f, n, 1, 1);
  Push(mesh, center - u * 0.5f + v * 0.5f, n, 0, 1);
  mesh.indices.insert(mesh.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

// One point of a profile turned about the y axis: its radius, height and the profile's normal
// (radial and vertical parts).
struct ProfilePoint {
  float radius, y, normalRadial, normalY;
};

void AddLathe(Mesh& mesh, const std::vector<ProfilePoint>& profile) {
  const uint32_t b = Base(mesh);
  const auto rings = static_cast<uint32_t>(profile.size());
  for (uint32_t i = 0; i < rings; ++i) {
    const ProfilePoint& p = profile[i];
    for (int j = 0; j <= kSegments; ++j) {
      const float lon = 2 * kPi * static_cast<float>(j) / kSegments;
      const float c = std::cos(lon), s = std::sin(lon);
      Push(mesh, {p.radius * c, p.y, p.radius * s},
           Vector3{p.normalRadial * c, p.normalY, p.normalRadial * s}.normalized(),
           static_cast<float>(j) / kSegments,
           static_cast<float>(i) / static_cast<float>(rings - 1));
    }
  }
  const uint32_t row = kSegments + 1;
  for (uint32_t i = 0; i + 1 < rings; ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(kSegments); ++j) {
      const uint32_t a = b + i * row + j, up = a + row;
      mesh.indices.insert(mesh.indices.end(), {a, up, a + 1, up, up + 1, a + 1});
    }
}

// A flat disc at height y facing up (or down).
void AddCap(Mesh& mesh, float y, float radius, bool up) {
  const uint32_t center = Base(mesh);
  const Vector3 n{0, up ? 1.0f : -1.0f, 0};
  Push(mesh, {0, y, 0}, n, 0.5f, 0.5f);
  for (int j = 0; j <= kSegments; ++j) {
    const float lon = 2 * kPi * static_cast<float>(j) / kSegments;
    Push(mesh, {radius * std::cos(lon), y, radius * std::sin(lon)}, n, 0.5f + 0.5f * std::cos(lon),
         0.5f + 0.5f * std::sin(lon));
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(kSegments); ++j) {
    const uint32_t p = center + 1 + j;
    if (up)
      mesh.indices.insert(mesh.indices.end(), {center, p + 1, p});
    else
      mesh.indices.insert(mesh.indices.end(), {center, p, p + 1});
  }
}

// Half a sphere's profile, from `fromDeg` to `toDeg` of latitude, lifted by `lift`.
void AddArc(std::vector<ProfilePoint>& profile, float radius, float fromDeg, float toDeg,
            float lift, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float t = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps) * kPi / 180;
    profile.push_back(
        {radius * std::cos(t), radius * std::sin(t) + lift, std::cos(t), std::sin(t)});
  }
}

Mesh Cube() {
  Mesh mesh;
  const Vector3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
  for (Vector3 n : normals) {
    const Vector3 v = std::fabs(n.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    AddFace(mesh, n * 0.5f, Vector3::Cross(v, n), v);
  }
  return mesh;
}

Mesh Sphere() {
  Mesh mesh;
  std::vector<ProfilePoint> profile;
  AddArc(profile, 0.5f, -90, 90, 0, 10);
  AddLathe(mesh, profile);
  return mesh;
}

Mesh Capsule() {
  Mesh mesh;
  std::vector<ProfilePoint> profile;
  AddArc(profile, 0.5f, -90, 0, -0.5f, 5);
  AddArc(profile, 0.5f, 0, 90, 0.5f, 5);
  AddLathe(mesh, profile);
  return mesh;
}

Mesh Cylinder() {
  Mesh mesh;
  AddLathe(mesh, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
  AddCap(mesh, 1, 0.5f, true);
  AddCap(mesh, -1, 0.5f, false);
  return mesh;
}

Mesh TwoSided(Vector3 u, Vector3 v) {
  Mesh mesh;
  AddFace(mesh, {}, u, v);
  AddFace(mesh, {}, v, u);
  return mesh;
}

// Appends `part` placed by `placement`, with its normals turned to match and its shade set.
void AddPart(Mesh& mesh, const Mesh& part, const Mat4& placement, float shade) {
  const Mat4 inverse = placement.Inverse();
  const uint32_t b = Base(mesh);
  for (MeshVertex v : part.vertices) {
    const Vector3 p = placement.TransformPoint({v.position[0], v.position[1], v.position[2]});
    const Vector3 n{v.normal[0], v.normal[1], v.normal[2]};
    // The inverse transpose keeps normals perpendicular under uneven scaling.
    const Vector3 turned =
        Vector3{inverse.at(0, 0) * n.x + inverse.at(1, 0) * n.y + inverse.at(2, 0) * n.z,
                inverse.at(0, 1) * n.x + inverse.at(1, 1) * n.y + inverse.at(2, 1) * n.z,
                inverse.at(0, 2) * n.x + inverse.at(1, 2) * n.y + inverse.at(2, 2) * n.z}
            .normalized();
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    v.normal[0] = turned.x, v.normal[1] = turned.y, v.normal[2] = turned.z;
    v.shade = shade;
    mesh.vertices.push_back(v);
  }
  for (uint32_t i : part.indices)
    mesh.indices.push_back(b + i);
}

// A limb from `from` to `to`, `thickness` across: a capsule stretched between the two points.
Mat4 Limb(Vector3 from, Vector3 to, float thickness) {
  const Vector3 axis = to - from;
  const float length = axis.magnitude();
  const Vector3 dir = axis / length;
  // The turn that takes +y to the limb's direction.
  const Vector3 cross = Vector3::Cross({0, 1, 0}, dir);
  const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dir.y))) * 180 / kPi;
  const Quaternion turn = cross.magnitude() > 1e-5f
                              ? Quaternion::AngleAxis(angle, cross.normalized())
                              : Quaternion::identity();
  // A capsule is two units tall including its rounded ends.
  return Mat4::TRS((from + to) * 0.5f, turn, {thickness, (length + thickness) / 2, thickness});
}

}  // namespace

Mesh MakeShape(engine::PrimitiveShape shape) {
  switch (shape) {
    case engine::PrimitiveShape::Cube:
      return Cube();
    case engine::PrimitiveShape::Sphere:
      return Sphere();
    case engine::PrimitiveShape::Capsule:
      return Capsule();
    case engine::PrimitiveShape::Cylinder:
      return Cylinder();
    case engine::PrimitiveShape::Plane:
      return TwoSided({0, 0, 10}, {10, 0, 0});
    case engine::PrimitiveShape::Quad:
      return TwoSided({0, 1, 0}, {1, 0, 0});
  }
  return Cube();
}

Mesh MakeFigure() {
  const Mesh sphere = Sphere();
  const Mesh capsule = Capsule();
  const Quaternion upright = Quaternion::identity();
  Mesh mesh;
  // Body, leaning forward over the arms, with a lighter chest.
  AddPart(mesh, sphere,
          Mat4::TRS({0, 0.12f, 0}, Quaternion::Euler(12, 0, 0), {0.95f, 1.05f, 0.72f}), 1);
  AddPart(mesh, sphere,
          Mat4::TRS({0, 0.15f, 0.17f}, Quaternion::Euler(12, 0, 0), {0.6f, 0.7f, 0.42f}), 1.35f);
  // Shoulders, head, brow and muzzle.
  AddPart(mesh, sphere, Mat4::TRS({0, 0.5f, 0.05f}, upright, {1.05f, 0.45f, 0.6f}), 1);
  AddPart(mesh, sphere, Mat4::TRS({0, 0.78f, 0.18f}, upright, {0.46f, 0.46f, 0.44f}), 1);
  AddPart(mesh, sphere, Mat4::TRS({0, 0.86f, 0.32f}, upright, {0.4f, 0.1f, 0.16f}), 0.8f);
  AddPart(mesh, sphere, Mat4::TRS({0, 0.7f, 0.37f}, upright, {0.28f, 0.2f, 0.16f}), 1.45f);
  for (float side : {-1.0f, 1.0f}) {
    // Long arms down to the knuckles, short bent legs.
    AddPart(mesh, capsule, Limb({side * 0.42f, 0.5f, 0.08f}, {side * 0.55f, -0.15f, 0.22f}, 0.3f),
            1);
    AddPart(mesh, capsule, Limb({side * 0.55f, -0.15f, 0.22f}, {side * 0.5f, -0.88f, 0.3f}, 0.27f),
            1);
    AddPart(mesh, sphere, Mat4::TRS({side * 0.5f, -0.9f, 0.32f}, upright, {0.26f, 0.18f, 0.3f}),
            0.85f);
    AddPart(mesh, capsule, Limb({side * 0.24f, -0.3f, -0.08f}, {side * 0.28f, -0.65f, 0.05f}, 0.3f),
            1);
    AddPart(mesh, capsule,
            Limb({side * 0.28f, -0.65f, 0.05f}, {side * 0.27f, -0.93f, -0.05f}, 0.24f), 1);
    AddPart(mesh, sphere, Mat4::TRS({side * 0.27f, -0.95f, 0.02f}, upright, {0.22f, 0.1f, 0.32f}),
            0.85f);
  }
  return mesh;
}

}  // namespace render
