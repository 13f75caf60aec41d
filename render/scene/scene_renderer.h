#pragma once

#include <array>

#include "render/gl/texture_cache.h"
#include "render/scene/scene_collector.h"

namespace render {

// Draws a collected scene with OpenGL 3.3: the sky (or the camera's background), then the
// opaque batches, then the see-through ones, each batch in one instanced call. Shapes are lit by
// a sun and by the sky's light, and fade into the horizon with distance. Needs a current GL
// context for its whole life.
class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(const SceneDraw& scene, int width, int height);

 private:
  struct GpuMesh {
    unsigned int vertexArray = 0, vertices = 0, indices = 0;
    int indexCount = 0;
  };
  void Upload(MeshKind kind);
  void DrawSky(const SceneView& view, const Mat4& viewProjection);

  TextureCache& textures_;
  unsigned int meshProgram_ = 0;
  unsigned int skyProgram_ = 0;
  unsigned int skyVertexArray_ = 0;
  unsigned int instanceBuffer_ = 0;
  std::array<GpuMesh, kMeshKindCount> meshes_{};
};

}  // namespace render
