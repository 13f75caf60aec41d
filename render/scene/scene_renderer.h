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

  // `scale` below 1 draws the view at that share of the window's size and stretches it over
  // the window: fewer pixels to shade where the frame cannot hold its rate.
  void Draw(const SceneDraw& scene, int width, int height, float scale = 1);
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
  struct Program {
    unsigned int name = 0;
    int joints = -1, tiling = -1;
    // The pass whose shared uniforms it holds.
    unsigned long pass = 0;
  };
  // What every batch of a frame shares.
  struct Frame {
    Mat4 viewProjection, light, shadow;
    engine::Vector3 sunColor, skyLight, groundLight, fogColor, cameraRight, cameraUp;
    engine::Vector2 fogRange;
  };
  void Upload(MeshKind kind);
  const GpuMesh* MeshOf(const DrawBatch& batch);
  // Binds the program with these features, made on first use, its pass's uniforms set.
  unsigned int Use(unsigned features);
  void DrawShadows(const SceneDraw& scene);
  // Whether an instance of the batch reaches into the sun's map.
  bool ReachesShadowMap(const DrawBatch& batch, const DrawInstance& instance) const;
  void DrawBatches(const SceneDraw& scene, bool transparent, bool shadow, bool shadows);
  void DrawSky(const SceneView& view, const Mat4& viewProjection);
  void DrawView(const SceneDraw& scene, int width, int height);
  // Binds the smaller picture, made or resized as needed.
  void BindViewTarget(int width, int height);

  TextureCache& textures_;
  std::unordered_map<unsigned, Program> programs_;
  Frame frame_;
  engine::Vector3 shadowCentre_;
  bool shadowDrawn_ = false;
  int shadowAge_ = 0;
  // A batch's instances that reach into the sun's map, and the others.
  std::vector<DrawInstance> casters_, unlit_;
  unsigned long pass_ = 0;
  unsigned int skyProgram_ = 0;
  unsigned int skyVertexArray_ = 0;
  unsigned int instanceBuffer_ = 0;
  unsigned int repeatSampler_ = 0;
  unsigned int shadowFramebuffer_ = 0;
  // The smaller picture of a scaled view, and its depth.
  unsigned int viewFramebuffer_ = 0, viewColor_ = 0, viewDepth_ = 0;
  int viewWidth_ = 0, viewHeight_ = 0;
  unsigned int shadowMap_ = 0;
  std::array<GpuMesh, kMeshKindCount> meshes_{};
  std::unordered_map<const engine::Model*, GpuModel> models_;
};

}  // namespace render
