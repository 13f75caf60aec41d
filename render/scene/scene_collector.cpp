#include "render/scene/scene_collector.h"

#include <algorithm>

#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"

namespace render {

namespace {

// Renderers without a material show in a plain light grey.
constexpr engine::Color kNoMaterial{0.8f, 0.8f, 0.8f, 1};

MeshKind MeshOf(const engine::Renderer& renderer) {
  if (dynamic_cast<const engine::SkinnedMeshRenderer*>(&renderer) &&
      renderer.shape() == engine::PrimitiveShape::Capsule)
    return MeshKind::Figure;
  return static_cast<MeshKind>(renderer.shape());
}

}  // namespace

int SceneDraw::instanceCount() const {
  int count = 0;
  for (const DrawBatch& b : batches)
    count += static_cast<int>(b.instances.size());
  return count;
}

engine::Camera* ViewingCamera(engine::Engine& engine) {
  engine::Camera* found = nullptr;
  engine.ForEachActive([&](engine::GameObject& o) {
    for (engine::Camera* c : o.GetComponents<engine::Camera>())
      if (c->enabled()) found = c;
    return true;
  });
  return found;
}

Mat4 LocalToWorld(const engine::Transform& transform) {
  const Mat4 local =
      Mat4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
  return transform.parent() ? LocalToWorld(*transform.parent()) * local : local;
}

void CollectScene(engine::Engine& engine, float aspect, SceneDraw& out) {
  for (DrawBatch& b : out.batches)
    b.instances.clear();
  SceneView& view = out.view;
  view = SceneView{};

  if (engine::Camera* camera = ViewingCamera(engine)) {
    const engine::Transform& t = camera->transform();
    const engine::Quaternion turn = t.rotation();
    view.hasCamera = true;
    view.eye = t.position();
    view.farClip = camera->farClipPlane;
    view.background = camera->backgroundColor;
    view.view = Mat4::View(view.eye, turn * engine::Vector3::right(), turn * engine::Vector3::up(),
                           turn * engine::Vector3::forward());
    view.projection =
        Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane);
  }
  if (auto* settings = engine.FindService<engine::SceneRenderSettings>();
      settings && settings->skybox)
    view.sky = settings->skybox->color;

  engine.ForEachActive([&](engine::GameObject& o) {
    for (engine::Renderer* r : o.GetComponents<engine::Renderer>()) {
      if (!r->enabled()) continue;
      const engine::Material* material = r->material().get();
      const engine::Color color = material ? material->color : kNoMaterial;
      const engine::Texture2D* texture = material ? material->mainTexture.get() : nullptr;
      const MeshKind mesh = MeshOf(*r);
      const bool transparent = color.a < 0.999f;
      auto batch = std::find_if(out.batches.begin(), out.batches.end(), [&](const DrawBatch& b) {
        return b.mesh == mesh && b.texture == texture && b.transparent == transparent;
      });
      if (batch == out.batches.end()) {
        out.batches.push_back(DrawBatch{mesh, texture, transparent, {}});
        batch = out.batches.end() - 1;
      }
      batch->instances.push_back({LocalToWorld(o.transform()), color});
    }
    return true;
  });
  // Batches left empty this frame go; opaque ones draw before the see-through ones.
  std::erase_if(out.batches, [](const DrawBatch& b) { return b.instances.empty(); });
  std::stable_sort(
      out.batches.begin(), out.batches.end(),
      [](const DrawBatch& a, const DrawBatch& b) { return !a.transparent && b.transparent; });
}

}  // namespace render
