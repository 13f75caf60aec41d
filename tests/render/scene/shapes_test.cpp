// The meshes the scene is drawn with: their sizes, their outward faces, and that faces turned to
// the camera survive the renderer's culling (the view mirrors the scene's axes, so front faces
// are clockwise on screen).
#include "render/scene/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/scene/matrix.h"

namespace {

using engine::PrimitiveShape;
using engine::Vector3;
using render::Mesh;

Vector3 Position(const render::MeshVertex& v) {
  return {v.position[0], v.position[1], v.position[2]};
}
Vector3 Normal(const render::MeshVertex& v) {
  return {v.normal[0], v.normal[1], v.normal[2]};
}

struct ShapeCase {
  const char* name;
  Mesh mesh;
  Vector3 min, max;
};

std::vector<ShapeCase> Shapes() {
  return {
      {"Cube", render::MakeShape(PrimitiveShape::Cube), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Sphere",
       render::MakeShape(PrimitiveShape::Sphere),
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f}},
      {"Capsule", render::MakeShape(PrimitiveShape::Capsule), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Cylinder",
       render::MakeShape(PrimitiveShape::Cylinder),
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f}},
      {"Plane", render::MakeShape(PrimitiveShape::Plane), {-5, 0, -5}, {5, 0, 5}},
      {"Quad", render::MakeShape(PrimitiveShape::Quad), {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
}

TEST(RenderShapes, EachShapeFillsTheSizeSceneAuthorsExpect) {
  for (const ShapeCase& c : Shapes()) {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const render::MeshVertex& v : c.mesh.vertices) {
      const Vector3 p = Position(v);
      lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
      hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
      EXPECT_NEAR(Normal(v).magnitude(), 1, 1e-3f) << c.name;
    }
    EXPECT_TRUE(engine::Approximately(lo, c.min, 1e-3f)) << c.name;
    EXPECT_TRUE(engine::Approximately(hi, c.max, 1e-3f)) << c.name;
    for (uint32_t i : c.mesh.indices)
      ASSERT_LT(i, c.mesh.vertices.size()) << c.name;
  }
}

// Every triangle's winding agrees with its normals: counter-clockwise seen from outside.
void ExpectOutward(const Mesh& mesh, const std::string& name) {
  int checked = 0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const auto& a = mesh.vertices[mesh.indices[t]];
    const auto& b = mesh.vertices[mesh.indices[t + 1]];
    const auto& c = mesh.vertices[mesh.indices[t + 2]];
    const Vector3 face = Vector3::Cross(Position(b) - Position(a), Position(c) - Position(a));
    if (face.magnitude() < 1e-7f) continue;  // the poles of a sphere
    const Vector3 normal = Normal(a) + Normal(b) + Normal(c);
    EXPECT_GT(Vector3::Dot(face, normal), 0) << name << " triangle " << t / 3;
    ++checked;
  }
  EXPECT_GT(checked, 0) << name;
}

TEST(RenderShapes, TrianglesFaceOutwards) {
  for (const ShapeCase& c : Shapes())
    ExpectOutward(c.mesh, c.name);
  ExpectOutward(render::MakeFigure(), "Figure");
}

TEST(RenderShapes, TheFigureStandsInTheCapsulesPlaceFacingForward) {
  const Mesh figure = render::MakeFigure();
  float lo = 1e9f, hi = -1e9f, front = -1e9f, back = 1e9f;
  for (const render::MeshVertex& v : figure.vertices) {
    lo = std::fmin(lo, v.position[1]);
    hi = std::fmax(hi, v.position[1]);
    front = std::fmax(front, v.position[2]);
    back = std::fmin(back, v.position[2]);
  }
  EXPECT_NEAR(lo, -1, 0.06f);
  EXPECT_NEAR(hi, 1, 0.06f);
  // The face and the knuckles reach further forward (+z) than the back does behind.
  EXPECT_GT(front, -back);
}

TEST(RenderShapes, FacesTurnedToTheCameraAreClockwiseOnScreen) {
  // A camera at z = -5 looking along +z sees the cube's -z face.
  const render::Mat4 view = render::Mat4::View({0, 0, -5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  const render::Mat4 clip = render::Mat4::Perspective(60, 1, 0.1f, 100) * view;
  const Mesh cube = render::MakeShape(PrimitiveShape::Cube);
  int seen = 0;
  for (size_t t = 0; t < cube.indices.size(); t += 3) {
    const auto& a = cube.vertices[cube.indices[t]];
    if (Normal(a).z > -0.5f) continue;
    const Vector3 p = clip.Project(Position(a));
    const Vector3 q = clip.Project(Position(cube.vertices[cube.indices[t + 1]]));
    const Vector3 r = clip.Project(Position(cube.vertices[cube.indices[t + 2]]));
    const float area = (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
    EXPECT_LT(area, 0) << "triangle " << t / 3;
    ++seen;
  }
  EXPECT_EQ(seen, 2);
}

TEST(RenderMatrix, TheViewPutsTheSceneWhereTheCameraLooks) {
  // A camera turned to look along +x: the point ahead is straight in front (OpenGL's -z), and the
  // scene's +z is then on the camera's left.
  const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
  const render::Mat4 view = render::Mat4::View({1, 2, 3}, turn * Vector3::right(),
                                               turn * Vector3::up(), turn * Vector3::forward());
  EXPECT_TRUE(engine::Approximately(view.TransformPoint({11, 2, 3}), {0, 0, -10}, 1e-4f));
  EXPECT_LT(view.TransformPoint({1, 2, 8}).x, 0);
  const render::Mat4 m =
      render::Mat4::TRS({3, -1, 2}, engine::Quaternion::Euler(10, 20, 30), {2, 3, 4});
  const render::Mat4 identity = m * m.Inverse();
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(identity.at(row, column), row == column ? 1 : 0, 1e-4f);
  const render::Mat4 projection = render::Mat4::Perspective(60, 1.5f, 0.5f, 200);
  EXPECT_NEAR(projection.Project({0, 0, -0.5f}).z, -1, 1e-4f);
  EXPECT_NEAR(projection.Project({0, 0, -200}).z, 1, 1e-3f);
}

}  // namespace
