#include "render/scene/scene_collector.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"
#include "render/scene/particle_batches.h"

namespace render {

namespace {

// Renderers without a material show in a plain light grey.
constexpr engine::Color kNoMaterial{0.8f, 0.8f, 0.8f, 1};

// How far a mesh reaches from its centre, per unit of its transform's scale along the diagonal:
// shapes one unit tall reach half the unit cube's diagonal, the two-unit-tall ones twice that.
float Reach(MeshKind mesh) {
  switch (mesh) {
    case MeshKind::Capsule:
    case MeshKind::Cylinder:
    case MeshKind::Figure:
      return 1;
    case MeshKind::Plane:
      return 5;
    default:
      return 0.5f;
  }
}

// The six planes of the view's frustum (inside: a x + b y + c z + d >= 0), from the rows of the
// view-projection matrix, scaled so that the distance to them is in world units.
std::array<std::array<float, 4>, 6> FrustumPlanes(const Mat4& m) {
  std::array<std::array<float, 4>, 6> planes{};
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    std::array<float, 4>& p = planes[static_cast<size_t>(i)];
    for (int c = 0; c < 4; ++c)
      p[static_cast<size_t>(c)] = m.at(3, c) + sign * m.at(row, c);
    const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (length > 0)
      for (float& v : p)
        v /= length;
  }
  return planes;
}

// Whether a mesh placed by `model` may show: its bounding sphere touches the frustum.
bool MayShow(const std::array<std::array<float, 4>, 6>& planes, const Mat4& model, MeshKind mesh) {
  const engine::Vector3 center{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
  float diagonal = 0;
  for (int c = 0; c < 3; ++c)
    diagonal += model.at(0, c) * model.at(0, c) + model.at(1, c) * model.at(1, c) +
                model.at(2, c) * model.at(2, c);
  const float radius = Reach(mesh) * std::sqrt(diagonal);
  for (const auto& p : planes)
    if (p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3] < -radius) return false;
  return true;
}

// A renderer's own tint and flash over its material's colour.
engine::Color Tinted(engine::Color c, const engine::Renderer& r) {
  const engine::Color t = r.tint;
  const float f = std::clamp(r.flash, 0.0f, 1.0f);
  return {c.r * t.r + (1 - c.r * t.r) * f, c.g * t.g + (1 - c.g * t.g) * f,
          c.b * t.b + (1 - c.b * t.b) * f, c.a * t.a};
}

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
    camera->aspect = aspect;
    view.hasCamera = true;
    view.eye = t.position();
    view.turn = turn;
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
  if (!view.hasCamera) {
    out.batches.clear();
    return;
  }
  const auto planes = FrustumPlanes(view.projection * view.view);

  engine.ForEachActive([&](engine::GameObject& o) {
    for (const auto& component : o.components()) {
      const auto* r = dynamic_cast<const engine::Renderer*>(component.get());
      if (!r || !r->enabled()) continue;
      const engine::Material* material = r->material().get();
      const engine::Color color = Tinted(material ? material->color : kNoMaterial, *r);
      const engine::Texture2D* texture = material ? material->mainTexture.get() : nullptr;
      const MeshKind mesh = MeshOf(*r);
      const Mat4 model = LocalToWorld(o.transform());
      if (!MayShow(planes, model, mesh)) continue;
      const bool transparent = color.a < 0.999f;
      auto batch = std::find_if(out.batches.begin(), out.batches.end(), [&](const DrawBatch& b) {
        return b.mesh == mesh && b.texture == texture && b.transparent == transparent;
      });
      if (batch == out.batches.end()) {
        out.batches.push_back(DrawBatch{mesh, texture, transparent, {}});
        batch = out.batches.end() - 1;
      }
      batch->instances.push_back({model, color});
    }
    return true;
  });
  AppendParticleBatches(engine, view.turn, out.batches);
  // Batches left empty this frame go; opaque ones draw before the see-through ones, and nearer
  // shapes before farther ones, so that hidden pixels are not shaded.
  std::erase_if(out.batches, [](const DrawBatch& b) { return b.instances.empty(); });
  const engine::Vector3 eye = view.eye;
  auto distance = [eye](const DrawInstance& i) {
    return (engine::Vector3{i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)} - eye)
        .sqrMagnitude();
  };
  for (DrawBatch& b : out.batches)
    if (!b.transparent)
      std::sort(
          b.instances.begin(), b.instances.end(),
          [&](const DrawInstance& a, const DrawInstance& c) { return distance(a) < distance(c); });
  std::stable_sort(
      out.batches.begin(), out.batches.end(),
      [](const DrawBatch& a, const DrawBatch& b) { return !a.transparent && b.transparent; });
}

}  // namespace render
