#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/assets/model.h"
#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector.h"
#include "render/scene/matrix.h"

namespace render {

// The meshes the scene is drawn with: the primitive shapes in their enumeration's order, then the
// figure of skinned renderers that have no model.
enum class MeshKind { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Figure };
inline constexpr int kMeshKindCount = 7;

// What a batch draws: a built-in shape, one primitive of a model (posed by the instance, or by
// the batch's joints when skinned), or camera-facing quads (particles: each instance's origin,
// its x and y scale as the quad's size).
enum class BatchKind { Shape, ModelPart, Skinned, Billboard };

struct DrawInstance {
  Mat4 model;
  engine::Color color;
  // Light the surface gives off now, added after shading (times the batch's emissive picture).
  engine::Color emission{0, 0, 0, 0};
};

// Instances that share a mesh, a picture and a blending mode, drawn in one call. The pictures
// and models are only valid until the next engine frame.
struct DrawBatch {
  BatchKind kind = BatchKind::Shape;
  MeshKind mesh = MeshKind::Cube;
  const engine::Model* model = nullptr;
  int modelMesh = 0, primitive = 0;
  const engine::Texture2D* texture = nullptr;
  const engine::Texture2D* emissionTexture = nullptr;
  bool transparent = false;
  // Lying flat on the ground (streets, pavements, the ground itself): drawn after what stands
  // on it, so that what it hides is not shaded, and casting no shadow.
  bool ground = false;
  // The pictures repeat every `tiling` units across and up a shape's faces (facades); 0
  // stretches them.
  engine::Vector2 tiling;
  std::vector<DrawInstance> instances;
  // Skinned: each joint's matrix in the model's space (one instance a batch).
  std::vector<Mat4> joints;
};

struct SceneView {
  bool hasCamera = false;
  Mat4 view;
  Mat4 projection;
  engine::Vector3 eye;
  engine::Vector3 forward{0, 0, 1};
  engine::Quaternion turn;
  float farClip = 1000;
  // Things fade into the horizon colour from `fogStart` to `fogEnd` along the view; past the
  // end nothing is drawn.
  float fogStart = 120, fogEnd = 600;
  // The colour behind everything when the scene has no sky.
  engine::Color background{0.19f, 0.30f, 0.47f, 1};
  std::optional<engine::Color> sky;
  // 0 by day, 1 at night: from how dark the sky is.
  float night = 0;
};

// What one frame of the 3D scene draws, read from the engine: the view of the camera in use and
// every enabled renderer of an active object, grouped into batches.
struct SceneDraw {
  SceneView view;
  std::vector<DrawBatch> batches;
  int instanceCount() const;
  // The batch for these keys, made when there is none yet (particles and other drawings that
  // do not come from renderers add their instances here).
  DrawBatch& BatchFor(BatchKind kind, MeshKind mesh, const engine::Texture2D* texture,
                      bool transparent);
};

// The camera the window shows: cameras have no drawing order of their own, so the last active,
// enabled camera in look-up order wins (a cut-scene camera shown over the main one). Null when
// there is none.
engine::Camera* ViewingCamera(engine::Engine& engine);

// Where a transform places its object in the world, parents' scales included.
Mat4 LocalToWorld(const engine::Transform& transform);

// How far a built-in mesh placed by `model` reaches from where it is placed.
float ShapeRadius(MeshKind mesh, const Mat4& model);
// The largest of a placement's scales along its axes.
float LargestScale(const Mat4& model);

// Fills `out` (reusing its storage) for a window of the given aspect ratio.
void CollectScene(engine::Engine& engine, float aspect, SceneDraw& out);

}  // namespace render
