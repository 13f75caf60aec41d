#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/assets/model.h"
#include "engine/core/object.h"
#include "render/gl/texture_cache.h"
#include "render/scene/scene_collector.h"

namespace render {

// Draws a collected scene with OpenGL 3.3: the sun's shadow map over the ground near where the
// camera looks, then the opaque batches, the sky (or the camera's background) where nothing was
// drawn, then the see-through ones; each batch in one instanced call. Shapes are lit by a sun
// and by the sky's light, and fade into the horizon with distance. Models are copied to the GPU
// on first use and let go once gone. Needs a current GL context for its whole life.
class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(const SceneDraw& scene, int width, int height);
  // Lets go of the GPU copies of models that no longer exist.
  void Sweep();

 private:
  struct GpuMesh {
    unsigned int vertexArray = 0, vertices = 0, indices = 0;
    int indexCount = 0;
  };
  struct GpuModel {
    engine::Ref<const engine::Model> source;
    std::vector<std::vector<GpuMesh>> meshes;
  };
  void Upload(MeshKind kind);
  const GpuMesh* MeshOf(const DrawBatch& batch);
  void DrawShadows(const SceneDraw& scene, const Mat4& light);
  void DrawBatches(const SceneDraw& scene, unsigned int program, bool transparent, bool shadow);
  void DrawSky(const SceneView& view, const Mat4& viewProjection);

  TextureCache& textures_;
  unsigned int meshProgram_ = 0;
  unsigned int shadowProgram_ = 0;
  unsigned int skyProgram_ = 0;
  unsigned int skyVertexArray_ = 0;
  unsigned int instanceBuffer_ = 0;
  unsigned int repeatSampler_ = 0;
  unsigned int shadowFramebuffer_ = 0;
  unsigned int shadowMap_ = 0;
  std::array<GpuMesh, kMeshKindCount> meshes_{};
  std::unordered_map<const engine::Model*, GpuModel> models_;
};

}  // namespace render
