#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector.h"
#include "render/scene/matrix.h"

namespace render {

// The meshes the scene is drawn with: the primitive shapes in their enumeration's order, then the
// figure of skinned renderers.
enum class MeshKind { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Figure };
inline constexpr int kMeshKindCount = 7;

struct DrawInstance {
  Mat4 model;
  engine::Color color;
};

// Renderers that share a mesh, a picture and a blending mode, drawn in one call. The picture is
// only valid until the next engine frame.
struct DrawBatch {
  MeshKind mesh = MeshKind::Cube;
  const engine::Texture2D* texture = nullptr;
  bool transparent = false;
  std::vector<DrawInstance> instances;
};

struct SceneView {
  bool hasCamera = false;
  Mat4 view;
  Mat4 projection;
  engine::Vector3 eye;
  engine::Quaternion turn;
  float farClip = 1000;
  // The colour behind everything when the scene has no sky.
  engine::Color background{0.19f, 0.30f, 0.47f, 1};
  std::optional<engine::Color> sky;
};

// What one frame of the 3D scene draws, read from the engine: the view of the camera in use and
// every enabled renderer of an active object, grouped into batches.
struct SceneDraw {
  SceneView view;
  std::vector<DrawBatch> batches;
  int instanceCount() const;
};

// The camera the window shows: cameras have no drawing order of their own, so the last active,
// enabled camera in look-up order wins (a cut-scene camera shown over the main one). Null when
// there is none.
engine::Camera* ViewingCamera(engine::Engine& engine);

// Where a transform places its object in the world, parents' scales included.
Mat4 LocalToWorld(const engine::Transform& transform);

// Fills `out` (reusing its storage) for a window of the given aspect ratio.
void CollectScene(engine::Engine& engine, float aspect, SceneDraw& out);

}  // namespace render
