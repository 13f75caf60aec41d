/*
 * Turns the engine's active objects into a list of batches that a renderer can draw with few
 * calls. CollectScene first reads the camera into the frame's view, then walks the objects and
 * hands each enabled renderer to a Collector, which culls it, works out its colours and pose, and
 * files it as an instance under a matching batch. Particles are added after that, empty batches
 * are dropped, and the rest are sorted for drawing. The view has to be complete before the walk,
 * because culling, detail distance and night lights read it. Batches that are not skinned outlive
 * the frame, so their instance storage is used again.
 */
#include "render/scene/scene_collector.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics/animator.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"
#include "render/scene/particle_batches.h"

namespace render {

namespace {

// Renderers without a material show in a plain light grey.
constexpr engine::Color kNoMaterial{0.8f, 0.8f, 0.8f, 1};

// The six planes of the view's frustum (inside: a x + b y + c z + d >= 0), from the rows of the
// view-projection matrix, scaled so that the distance to them is in world units.
std::array<std::array<float, 4>, 6> FrustumPlanes(const Mat4& m) {
  std::array<std::array<float, 4>, 6> planes{};
  for (int i = 0; i < 6; ++i) {
    // Each row gives two opposite planes. For i = 3 the row is 1 and the sign -1, so the plane is
    // row 3 minus row 1, which keeps points with y <= w: the top edge of the view.
    const int row = i / 2;
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    std::array<float, 4>& p = planes[static_cast<size_t>(i)];
    for (int c = 0; c < 4; ++c)
      p[static_cast<size_t>(c)] = m.at(3, c) + sign * m.at(row, c);
    const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // A plane with no direction is left as it is, since dividing by its zero length would fill it
    // with NaN.
    if (length > 0)
      for (float& v : p)
        v /= length;
  }
  return planes;
}

// Whether a mesh placed by `model` may show: its bounding sphere touches the frustum.
bool MayShow(const std::array<std::array<float, 4>, 6>& planes, const Mat4& model, MeshKind mesh) {
  // The sphere sits on the mesh's own origin, which is the translation column of its placement.
  const engine::Vector3 center{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
  const float radius = ShapeRadius(mesh, model);
  for (const auto& p : planes)
    if (p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3] < -radius) return false;
  // A sphere near a corner can pass all six tests and still be out of view. That costs a needless
  // draw but does not make a visible shape vanish.
  return true;
}

// A renderer's own tint and flash over its material's colour.
engine::Color Tinted(engine::Color c, const engine::Renderer& r) {
  const engine::Color t = r.tint;
  const float f = std::clamp(r.flash, 0.0f, 1.0f);
  // The flash moves each channel from its tinted value towards white: a tinted 0.5 with a flash of
  // 0.4 becomes 0.5 + 0.5 * 0.4 = 0.7. Alpha takes the tint but not the flash, so a flash does not
  // change whether the surface is see-through.
  return {c.r * t.r + (1 - c.r * t.r) * f, c.g * t.g + (1 - c.g * t.g) * f,
          c.b * t.b + (1 - c.b * t.b) * f, c.a * t.a};
}

MeshKind MeshOf(const engine::Renderer& renderer) {
  if (dynamic_cast<const engine::SkinnedMeshRenderer*>(&renderer) &&
      renderer.shape() == engine::PrimitiveShape::Capsule)
    return MeshKind::Figure;
  // The cast holds only while MeshKind lists the shapes in the same order as PrimitiveShape. A
  // shape added to one has to be added at the same place in the other.
  return static_cast<MeshKind>(renderer.shape());
}

// Whether a sphere may show.
bool SphereMayShow(const std::array<std::array<float, 4>, 6>& planes, engine::Vector3 center,
                   float radius) {
  for (const auto& p : planes)
    if (p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3] < -radius) return false;
  return true;
}

// The weights add up to 1, so white gives 1 and the thresholds applied to the result can be read
// on a scale from 0 to 1.
float Luminance(engine::Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The light a surface gives off now: blinking lights on for the first half of each period.
engine::Color EmissionNow(engine::Color emission, float blinkRate, float blinkPhase,
                          bool nightLight, float time, float night) {
  if (emission.r + emission.g + emission.b <= 0) return {0, 0, 0, 0};
  float on = 1;
  if (blinkRate > 0) {
    // Only the fraction of the cycle counts. With a rate of 2 and a phase of 0.25, time 0.5 gives
    // 1.25, fraction 0.25, so the light is on; time 0.2 gives 0.65, so it is off.
    const float cycle = time * blinkRate + blinkPhase;
    on = cycle - std::floor(cycle) < 0.5f ? 1.0f : 0.0f;
  }
  // Night is a fraction, so these lights come up gradually as the sky darkens.
  if (nightLight) on *= night;
  return {emission.r * on, emission.g * on, emission.b * on, 1};
}

// What one frame's collection keeps from renderer to renderer.
struct Collector {
  engine::Engine& engine;
  SceneDraw& out;
  std::array<std::array<float, 4>, 6> planes;
  float time;
  // Working storage for Model, kept here so that posing one model after another does not allocate
  // each time. Both are indexed by the model's node number.
  std::vector<engine::NodePose> pose;
  std::vector<Mat4> nodes;

  // Finds the batch that agrees with the key in everything the instances must share, or adds the
  // key as a new one. Skinned batches are never matched, because their joints belong to a single
  // instance. The reference lasts only until another batch is added, which may move the vector's
  // storage, so callers push their instance straight away.
  DrawBatch& Batch(const DrawBatch& key) {
    auto batch = std::find_if(out.batches.begin(), out.batches.end(), [&](const DrawBatch& b) {
      return b.kind == key.kind && b.kind != BatchKind::Skinned && b.mesh == key.mesh &&
             b.model == key.model && b.modelMesh == key.modelMesh && b.primitive == key.primitive &&
             b.texture == key.texture && b.emissionTexture == key.emissionTexture &&
             b.transparent == key.transparent && b.ground == key.ground && b.tiling == key.tiling;
    });
    if (batch != out.batches.end()) return *batch;
    out.batches.push_back(key);
    return out.batches.back();
  }

  // Files a renderer that draws a built-in shape. Colour and emission travel with the instance and
  // are not part of the key, so renderers that differ only in tint or glow still share one batch.
  void Shape(const engine::Renderer& r, const Mat4& world) {
    const engine::Material* material = r.material().get();
    const engine::Color color = Tinted(material ? material->color : kNoMaterial, r);
    const MeshKind mesh = MeshOf(r);
    if (!MayShow(planes, world, mesh)) return;
    DrawBatch key;
    key.mesh = mesh;
    // A slab much wider than it is tall, low down: the ground, a street, a pavement.
    auto axis = [&](int c) {
      // The length of a matrix column is the scale along that axis, whichever way the object is
      // turned.
      return std::sqrt(world.at(0, c) * world.at(0, c) + world.at(1, c) * world.at(1, c) +
                       world.at(2, c) * world.at(2, c));
    };
    // A cube scaled to 10 x 0.1 x 10 at height 0 counts as ground, as 0.1 < 0.2 * 10; an unscaled
    // cube does not, as 1 is not below 0.2.
    key.ground = mesh == MeshKind::Plane ||
                 (mesh == MeshKind::Cube && axis(1) < 0.2f * std::min(axis(0), axis(2)) &&
                  world.at(1, 3) < 0.5f);
    key.texture = material ? material->mainTexture.get() : nullptr;
    key.transparent = color.a < 0.999f;
    if (material) {
      key.tiling = material->tiling;
      key.emissionTexture = material->emissionTexture.get();
    }
    const engine::Color emission =
        material ? EmissionNow(material->emission, material->blinkRate, material->blinkPhase,
                               material->nightLight, time, out.view.night)
                 : engine::Color{0, 0, 0, 0};
    Batch(key).instances.push_back({world, color, emission});
  }

  void Model(const engine::Renderer& r, const engine::Model& model, const Mat4& world) {
    const engine::Vector3 center = world.TransformPoint(model.boundsCenter());
    // The largest scale is applied to the whole radius, so the sphere still encloses a model that
    // is stretched along one axis.
    if (!SphereMayShow(planes, center, model.boundsRadius() * LargestScale(world))) return;
    // Far models are replaced by one box in a single colour. Squares are compared to spare a root:
    // with a detail distance of 50, a model 60 units away gives 3600 > 2500 and becomes a box. A
    // distance of 0 turns this off.
    if (r.detailDistance > 0 &&
        (center - out.view.eye).sqrMagnitude() > r.detailDistance * r.detailDistance) {
      const engine::Material* paint = r.material().get();
      engine::Color color = paint ? paint->color : engine::Color{0.8f, 0.8f, 0.8f, 1};
      if (!paint && !model.materials().empty()) color = model.materials().front().baseColor;
      color.a = 1;
      DrawBatch key;
      key.mesh = MeshKind::Cube;
      // The unit cube is stretched to the model's bounds and moved to their centre in the model's
      // space, and then placed in the world like the model itself.
      Batch(key).instances.push_back(
          {world *
               Mat4::TRS(model.boundsCenter(), engine::Quaternion::identity(), model.boundsSize()),
           color,
           {0, 0, 0, 0}});
      return;
    }
    const bool skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(&r) != nullptr;
    // Only skinned renderers look for an animator, on their own object or above it. Without one
    // the model starts from its rest pose.
    const engine::Animator* animator =
        skinned ? r.gameObject().GetComponentInParent<engine::Animator>() : nullptr;
    if (animator) {
      animator->Pose(model, pose);
    } else {
      model.RestPose(pose);
      // A model's own clips play on their own: rotors, wheels, lights.
      for (size_t c = 0; c < model.clips().size(); ++c)
        model.SampleClip(static_cast<int>(c), time, true, pose);
    }
    // Spins come after the animation, so they turn the node on top of whatever pose it has. Names
    // the model does not have are skipped.
    for (const engine::SpinningNode& spin : r.spinning)
      if (const int n = model.FindNode(spin.node); n >= 0) {
        engine::NodePose& p = pose[static_cast<size_t>(n)];
        // The angle is wrapped before use so that it stays small however long the game runs: 720
        // degrees a second at 1.25 seconds is 900, which becomes 180.
        p.rotation = p.rotation *
                     engine::Quaternion::AngleAxis(std::fmod(spin.speed * time, 360.0f), spin.axis);
      }
    nodes.resize(pose.size());
    // Each node's matrix builds on its parent's, so this order must list parents before their
    // children; otherwise a child would read a matrix left from another model.
    for (int i : model.nodeOrder()) {
      const auto k = static_cast<size_t>(i);
      const Mat4 local = Mat4::TRS(pose[k].position, pose[k].rotation, pose[k].scale);
      const int parent = model.nodes()[k].parent;
      nodes[k] = parent >= 0 ? nodes[static_cast<size_t>(parent)] * local : local;
    }
    const engine::Material* paint = r.material().get();
    for (int i : model.nodeOrder()) {
      const engine::ModelNode& node = model.nodes()[static_cast<size_t>(i)];
      if (node.mesh < 0) continue;
      // An empty list means every node is drawn. Nodes left out here already have their matrices,
      // so children of a hidden node keep their place.
      if (!r.onlyNodes.empty() &&
          std::find(r.onlyNodes.begin(), r.onlyNodes.end(), node.name) == r.onlyNodes.end())
        continue;
      const auto& primitives = model.meshes()[static_cast<size_t>(node.mesh)].primitives;
      for (size_t p = 0; p < primitives.size(); ++p) {
        const engine::ModelPrimitive& primitive = primitives[p];
        const engine::ModelMaterial* material =
            primitive.material >= 0 ? &model.materials()[static_cast<size_t>(primitive.material)]
                                    : nullptr;
        engine::Color color = material ? material->baseColor : engine::Color{1, 1, 1, 1};
        const engine::Texture2D* texture =
            material && material->texture >= 0
                ? model.textures()[static_cast<size_t>(material->texture)].get()
                : nullptr;
        const engine::Texture2D* glow =
            material && material->emissionTexture >= 0
                ? model.textures()[static_cast<size_t>(material->emissionTexture)].get()
                : nullptr;
        // The renderer's material repaints only the model's first material. A material without a
        // picture changes the colour and leaves the model's own picture in place.
        if (paint && primitive.material == 0) {
          color = paint->color;
          if (paint->mainTexture) texture = paint->mainTexture.get();
        }
        color = Tinted(color, r);
        float blinkRate = material ? material->blinkRate : 0;
        float blinkPhase = material ? material->blinkPhase : 0;
        // The renderer's own blinking replaces the model's for materials of that name. The loop
        // runs to the end, so the last matching entry wins.
        for (const engine::BlinkingMaterial& blink : r.blinking)
          if (material && blink.material == material->name)
            blinkRate = blink.rate, blinkPhase = blink.phase;
        const engine::Color emission = material
                                           ? EmissionNow(material->emission, blinkRate, blinkPhase,
                                                         material->nightLight, time, out.view.night)
                                           : engine::Color{0, 0, 0, 0};
        DrawBatch key;
        key.model = &model;
        key.modelMesh = node.mesh;
        key.primitive = static_cast<int>(p);
        key.texture = texture;
        key.emissionTexture = glow;
        key.transparent = color.a < 0.999f;
        // A part is skinned only if the renderer, the primitive and the node all provide for it;
        // otherwise it moves rigidly with its node.
        const bool skin = skinned && primitive.skinned && node.skin >= 0;
        key.kind = skin ? BatchKind::Skinned : BatchKind::ModelPart;
        if (!skin) {
          Batch(key).instances.push_back({world * nodes[static_cast<size_t>(i)], color, emission});
          continue;
        }
        const engine::ModelSkin& s = model.skins()[static_cast<size_t>(node.skin)];
        // The instance holds the object's placement alone, since the joint matrices already carry
        // the node transforms.
        key.instances.push_back({world, color, emission});
        for (size_t j = 0; j < s.joints.size(); ++j) {
          Mat4 inverseBind;
          // The inverse bind matrix takes a vertex from the model's bind pose into the joint's
          // space, and the joint's node matrix brings it back in the current pose. A skin
          // therefore needs one such matrix for each joint.
          inverseBind.m = s.inverseBind[j];
          key.joints.push_back(nodes[static_cast<size_t>(s.joints[j])] * inverseBind);
        }
        out.batches.push_back(std::move(key));
      }
    }
  }
};

}  // namespace

float ShapeRadius(MeshKind mesh, const Mat4& model) {
  // Per unit of the placement's scale along the diagonal: shapes one unit tall reach half the
  // unit cube's diagonal, the two-unit-tall ones twice that, the ten-unit plane ten times.
  float reach = 0.5f;
  if (mesh == MeshKind::Capsule || mesh == MeshKind::Cylinder || mesh == MeshKind::Figure)
    reach = 1;
  else if (mesh == MeshKind::Plane)
    reach = 5;
  // Sums the squared lengths of the three axes. An unscaled cube gives 3, so its radius is 0.5 *
  // 1.732 = 0.866, exactly the distance to a corner.
  float diagonal = 0;
  for (int c = 0; c < 3; ++c)
    diagonal += model.at(0, c) * model.at(0, c) + model.at(1, c) * model.at(1, c) +
                model.at(2, c) * model.at(2, c);
  return reach * std::sqrt(diagonal);
}

float LargestScale(const Mat4& m) {
  float largest = 0;
  for (int c = 0; c < 3; ++c)
    largest = std::max(largest,
                       m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c));
  return std::sqrt(largest);
}

// Matches only batches with no model, no glow picture and no tiling, which is also what a newly
// made one has. Fill the returned batch before asking for another, since adding one may move them
// all.
DrawBatch& SceneDraw::BatchFor(BatchKind kind, MeshKind mesh, const engine::Texture2D* texture,
                               bool transparent) {
  for (DrawBatch& b : batches)
    if (b.kind == kind && b.mesh == mesh && !b.model && b.texture == texture &&
        !b.emissionTexture && b.transparent == transparent && b.tiling.x == 0)
      return b;
  DrawBatch b;
  b.kind = kind;
  b.mesh = mesh;
  b.texture = texture;
  b.transparent = transparent;
  batches.push_back(std::move(b));
  return batches.back();
}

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

// Multiplies matrices up to the root instead of combining positions, rotations and scales, so the
// skew that a stretched parent gives a turned child is kept.
Mat4 LocalToWorld(const engine::Transform& transform) {
  const Mat4 local =
      Mat4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
  return transform.parent() ? LocalToWorld(*transform.parent()) * local : local;
}

void CollectScene(engine::Engine& engine, float aspect, SceneDraw& out) {
  // Skinned batches are made afresh each frame; the others keep their storage.
  std::erase_if(out.batches, [](const DrawBatch& b) { return b.kind == BatchKind::Skinned; });
  // A batch kept from the last frame may hold pointers to things since freed. Collector::Batch
  // merely compares them, and batches that gain no instance are erased before this function ends.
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
    view.forward = turn * engine::Vector3::forward();
    view.turn = turn;
    view.farClip = camera->farClipPlane;
    // With a far plane of 1000 the fog ends at min(600, 450) = 450 and starts at min(120, 112.5) =
    // 112.5; with 100 it runs from 12 to 60.
    view.fogEnd = std::min(camera->farClipPlane * 0.6f, 450.0f);
    view.fogStart = std::min(camera->farClipPlane * 0.12f, view.fogEnd * 0.25f);
    view.background = camera->backgroundColor;
    view.view = Mat4::View(view.eye, turn * engine::Vector3::right(), turn * engine::Vector3::up(),
                           turn * engine::Vector3::forward());
    view.projection =
        Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane);
  }
  if (auto* settings = engine.FindService<engine::SceneRenderSettings>();
      settings && settings->skybox)
    view.sky = settings->skybox->color;
  // Brightness of 0.4 or more is day, 0.15 or less is full night, and 0.275 lies halfway at 0.5.
  // The sky's colour decides when there is one, else the background's.
  view.night =
      std::clamp((0.4f - Luminance(view.sky ? *view.sky : view.background)) / 0.25f, 0.0f, 1.0f);
  if (!view.hasCamera) {
    out.batches.clear();
    return;
  }

  // Culled against the view out to where the fog has hidden everything.
  engine::Camera* camera = ViewingCamera(engine);
  const Mat4 culling = Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane,
                                         std::min(camera->farClipPlane, view.fogEnd));
  // The planes come from projection times view, so they are in world space and can be tested
  // against placements directly. Time is read once, which keeps all lights and spins of a frame in
  // step.
  Collector collector{engine, out, FrustumPlanes(culling * view.view), engine.time().time(),
                      {},     {}};
  engine.ForEachActive([&](engine::GameObject& o) {
    for (const auto& component : o.components()) {
      const auto* r = dynamic_cast<const engine::Renderer*>(component.get());
      if (!r || !r->enabled()) continue;
      const Mat4 world = LocalToWorld(o.transform());
      // A model without nodes has nothing to pose, so its renderer falls back to the built-in
      // shape.
      if (const engine::Model* model = r->model().get(); model && !model->nodes().empty())
        collector.Model(*r, *model, world);
      else
        collector.Shape(*r, world);
    }
    return true;
  });
  // Drawings that come from no renderer: the particles.
  AppendParticleBatches(engine, view.turn, out);

  // Batches left empty this frame go; opaque ones draw before the see-through ones, and nearer
  // shapes before farther ones, so that hidden pixels are not shaded.
  std::erase_if(out.batches, [](const DrawBatch& b) { return b.instances.empty(); });
  const engine::Vector3 eye = view.eye;
  auto distance = [eye](const DrawInstance& i) {
    return (engine::Vector3{i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)} - eye)
        .sqrMagnitude();
  };
  // Sorted within each batch by the distance from the eye to the instance's origin. This has to
  // precede the ordering of batches, which looks at the first instance.
  for (DrawBatch& b : out.batches)
    if (!b.transparent)
      std::sort(
          b.instances.begin(), b.instances.end(),
          [&](const DrawInstance& a, const DrawInstance& c) { return distance(a) < distance(c); });
  // What stands first, then the ground from its smallest pieces to the ground itself (mostly
  // hidden by then), then what is see-through.
  auto order = [](const DrawBatch& b) {
    if (b.transparent) return std::pair{2, 0.0f};
    if (!b.ground || b.instances.empty()) return std::pair{0, 0.0f};
    const Mat4& m = b.instances.front().model;
    // Adds the x and z parts of an axis, so a slab's footprint comes out the same after a quarter
    // turn: 10 by 4 gives 40 either way.
    const float across = std::fabs(m.at(0, 0)) + std::fabs(m.at(2, 0));
    const float along = std::fabs(m.at(0, 2)) + std::fabs(m.at(2, 2));
    return std::pair{1, across * along};
  };
  // Pairs compare by group first and by size second. A stable sort keeps batches that tie in the
  // order they were collected.
  std::stable_sort(out.batches.begin(), out.batches.end(),
                   [&](const DrawBatch& a, const DrawBatch& b) { return order(a) < order(b); });
}

}  // namespace render
