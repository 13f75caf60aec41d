/*
 * Replaces an object with box fragments that fly apart as rigid bodies. Explode and Shatter differ
 * only in the speed they pass to Break, which gathers the target's visible boxes, deactivates the
 * target and cuts each box into a grid of equal cells. A static reference publishes one fracturer:
 * Awake sets it, and Instance creates a fracturer when none is published for the engine it is
 * given.
 */
#include "kits/fracture/mesh_fracturer.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace kits::fracture {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

SB_DEFINE_COMPONENT(MeshFracturer);

Ref<MeshFracturer> MeshFracturer::instance;

namespace {

// One solid piece of the object to cut: a box in world space and the look of its surface.
struct Block {
  Vector3 center;
  Quaternion rotation;
  Vector3 size;
  Ref<engine::Material> material;
};

// Mirrored objects have negative scales, while a block's size must be a length.
Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The box a renderer draws: its object's box collider when it has one, else the unit primitive
// under the object's scale.
Block BlockOf(const engine::Renderer& renderer) {
  const GameObject& o = renderer.gameObject();
  for (auto* box : o.GetComponents<engine::BoxCollider>()) {
    if (!box->enabled() || box->isTrigger()) continue;
    return {box->worldCenter(), box->worldRotation(),
            Abs(Vector3::Scale(box->size(), box->worldScale())), renderer.material()};
  }
  const engine::Transform& t = o.transform();
  return {t.position(), t.rotation(), Abs(t.lossyScale()), renderer.material()};
}

// Parents come before children, and an inactive object hides its whole subtree. The order matters:
// Break uses up its fragment limit in this order.
void CollectBlocks(const GameObject& o, std::vector<Block>& blocks) {
  if (!o.activeInHierarchy()) return;
  for (auto* renderer : o.GetComponents<engine::Renderer>())
    if (renderer->enabled()) blocks.push_back(BlockOf(*renderer));
  for (engine::Transform* child : o.transform().children())
    CollectBlocks(child->gameObject(), blocks);
}

}  // namespace

void MeshFracturer::Awake() {
  instance = this;
}

MeshFracturer& MeshFracturer::Instance(engine::Engine& engine) {
  // A fracturer published by another engine does not count; a new one is made and takes its place.
  if (MeshFracturer* published = instance.get(); published && &published->engine() == &engine)
    return *published;
  MeshFracturer& made = engine.CreateObject("MeshFracturer").AddComponent<MeshFracturer>();
  instance = &made;
  return made;
}

std::vector<Ref<GameObject>> MeshFracturer::Explode(GameObject& target) {
  return Break(target, explodeSpeed);
}

std::vector<Ref<GameObject>> MeshFracturer::Shatter(GameObject& target) {
  return Break(target, shatterSpeed);
}

std::vector<Ref<GameObject>> MeshFracturer::Break(GameObject& target, float speed) {
  std::vector<Ref<GameObject>> fragments;
  // An object that has been broken is inactive, so breaking it again returns an empty list and
  // makes no second set of pieces.
  if (!target.activeInHierarchy() || !target.scene().live()) return fragments;

  std::vector<Block> blocks;
  CollectBlocks(target, blocks);
  // With nothing visible to cut, the object itself stands in as one box without a material. This
  // also keeps the division by the block count below from being by zero.
  if (blocks.empty()) {
    const engine::Transform& t = target.transform();
    blocks.push_back({t.position(), t.rotation(), Abs(t.lossyScale()), nullptr});
  }
  Vector3 centre;
  for (const Block& b : blocks)
    centre += b.center;
  centre = centre / static_cast<float>(blocks.size());

  // The object leaves the world before its pieces enter it, so they do not collide with it.
  target.SetActive(false);

  engine::Engine& eng = engine();
  engine::Random& random = eng.random();
  // Cells grow with the cube of this number: 3 gives 27 per block and 8 gives 512. Zero or a
  // negative setting still yields one piece.
  const int n = std::clamp(fragmentsPerAxis, 1, 8);
  const size_t limit = static_cast<size_t>(std::max(maxFragments, 1));
  int layer = eng.layers().NameToLayer(fragmentLayer);
  // A negative result means no usable layer for that name, so the fragments go to layer 0.
  if (layer < 0) layer = 0;

  for (const Block& block : blocks) {
    const Vector3 piece = block.size / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) {
          // The limit is shared by all blocks: at 27 cells a block and a limit of 40, the first
          // block gets 27 pieces, the second 13 and later ones none.
          if (fragments.size() >= limit) return fragments;
          // The cell's centre as a share of the block, measured from its middle: 2 per axis gives
          // -0.25 and 0.25. Scaling by the block's size and then rotating places it in the world.
          const Vector3 cell{(static_cast<float>(i) + 0.5f) / static_cast<float>(n) - 0.5f,
                             (static_cast<float>(j) + 0.5f) / static_cast<float>(n) - 0.5f,
                             (static_cast<float>(k) + 0.5f) / static_cast<float>(n) - 0.5f};
          const Vector3 position = block.center + block.rotation * Vector3::Scale(cell, block.size);

          GameObject& f = target.scene().CreateObject(target.name() + " Fragment", nullptr, false);
          f.SetLayer(layer);
          f.transform().SetPositionAndRotation(position, block.rotation);
          f.transform().SetLocalScale(piece);
          auto& renderer = f.AddComponent<engine::MeshRenderer>();
          renderer.SetMaterial(block.material);
          f.AddComponent<engine::BoxCollider>();
          auto& body = f.AddComponent<engine::Rigidbody>();
          body.SetMass(fragmentMass);

          const Vector3 jitter{random.Range(-0.2f, 0.2f), random.Range(-0.2f, 0.2f),
                               random.Range(-0.2f, 0.2f)};
          const Vector3 out =
              (position - centre).normalized() + Vector3::up() * upwardBias + jitter;
          // Normalized again, so the bias and the jitter change only the direction and not the
          // speed.
          body.SetVelocity(out.normalized() * speed);
          body.SetAngularVelocity({random.Range(-maxSpin, maxSpin), random.Range(-maxSpin, maxSpin),
                                   random.Range(-maxSpin, maxSpin)});
          // Activated only once its pose, layer, collider and velocities are set, so it does not
          // enter the simulation half built.
          f.SetActive(true);
          eng.Destroy(f, fragmentLifetime);
          fragments.emplace_back(f);
        }
      }
    }
  }
  return fragments;
}

}  // namespace kits::fracture
