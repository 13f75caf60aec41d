/*
 * Replaces an object with box-shaped pieces that fly as rigid bodies, then fade and are used
 * again. Break and Collapse first gather the object's drawn parts as world-space boxes, switch the
 * object off, and cut each box into a grid. For each cell they take a piece from the pool or
 * create one, place it with Raise, give it its speeds and only then switch it on. Raise appends to
 * alive_, so its front is the oldest piece, and Update or ReturnOldest moves pieces from there
 * back to pool_. Collapse also raises dust and leaves a heap.
 */
#include "kits/fracture/mesh_fracturer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_pool.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace kits::fracture {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

SB_DEFINE_COMPONENT(MeshFracturer);

namespace {

// One solid piece of the object to cut: a box in world space and the look of its surface.
struct Block {
  // The centre is in world space; the size is the full extent along the block's own axes, after
  // scaling, so cutting it needs no further look at the transform.
  Vector3 center;
  Quaternion rotation;
  Vector3 size;
  // May be null: the callers make a block without a material when an object has nothing to cut.
  Ref<engine::Material> material;
  bool flat = false;  // a quad or plane: a sign or a decal rather than a solid part
};

// A mirrored object has a negative scale; without this its volume or cell size could come out
// negative.
Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The box a renderer draws: its object's box collider when it has one, else the unit primitive
// under the object's scale.
Block BlockOf(const engine::Renderer& renderer) {
  const GameObject& o = renderer.gameObject();
  // Collapse drops flat parts; Break cuts them like the others.
  const bool flat = renderer.shape() == engine::PrimitiveShape::Quad ||
                    renderer.shape() == engine::PrimitiveShape::Plane;
  for (auto* box : o.GetComponents<engine::BoxCollider>()) {
    // Triggers and disabled boxes say nothing about the solid shape, so the next box is tried,
    // then the model or the scale.
    if (!box->enabled() || box->isTrigger()) continue;
    return {box->worldCenter(), box->worldRotation(),
            Abs(Vector3::Scale(box->size(), box->worldScale())), renderer.material(), flat};
  }
  const engine::Transform& t = o.transform();
  // A model: the cube its bounding sphere holds, under the object's scale.
  if (const engine::Model* model = renderer.model().get()) {
    // The side of a cube inside a sphere is 2 / sqrt(3) times the radius: a radius of 3 gives
    // about 3.46.
    const float side = model->boundsRadius() * 1.1547f;
    return {t.TransformPoint(model->boundsCenter()), t.rotation(), Abs(t.lossyScale()) * side,
            renderer.material(), flat};
  }
  return {t.position(), t.rotation(), Abs(t.lossyScale()), renderer.material(), flat};
}

// Walks depth first and skips an inactive object with everything below it. It must therefore run
// before the target is switched off, or it would find nothing.
void CollectBlocks(const GameObject& o, std::vector<Block>& blocks) {
  if (!o.activeInHierarchy()) return;
  for (auto* renderer : o.GetComponents<engine::Renderer>())
    if (renderer->enabled()) blocks.push_back(BlockOf(*renderer));
  for (engine::Transform* child : o.transform().children())
    CollectBlocks(child->gameObject(), blocks);
}

// How many cuts along each axis give pieces of about `edge`, at most `limit` in all.
std::array<int, 3> Cuts(Vector3 size, float edge, int limit) {
  // The floor keeps a box with no thickness from giving a zero volume.
  const float volume = std::max(size.x * size.y * size.z, 1e-6f);
  // The edge grows until cubes of that size number about `limit`. A box of 8 x 4 x 2 with an edge
  // of 1 and a limit of 8 gets the cube root of 64 / 8, an edge of 2, and so 4 x 2 x 1 cuts.
  edge = std::max({edge, std::cbrt(volume / static_cast<float>(std::max(limit, 1))), 0.1f});
  std::array<int, 3> n{};
  const std::array<float, 3> s{size.x, size.y, size.z};
  for (size_t i = 0; i < 3; ++i)
    n[i] = std::clamp(static_cast<int>(std::lround(s[i] / edge)), 1, 8);
  // Rounding can still overshoot, so cuts are taken from the axis that has most, the earlier one
  // on a tie. A box of 5 x 5 x 1 with a limit of 4 starts at 3 x 3 x 1 and goes through 2 x 3 x 1
  // to 2 x 2 x 1. The limit must be at least 1 for this to end with a cut on each axis.
  while (n[0] * n[1] * n[2] > limit) {
    size_t most = 0;
    for (size_t i = 1; i < 3; ++i)
      if (n[i] > n[most]) most = i;
    --n[most];
  }
  return n;
}

// Compares by volume. The list must not be empty, and the reference holds only while the list is
// left unchanged.
const Block& Largest(const std::vector<Block>& blocks) {
  return *std::max_element(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
    return a.size.x * a.size.y * a.size.z < b.size.x * b.size.y * b.size.z;
  });
}

// A low heap over the object's footprint: the pile model scaled to it, or slabs in the rubble's
// material (or the object's own look), shaded darker. It has no collider: the streets stay open.
void LeavePile(GameObject& target, const Block& main, Ref<engine::Material> material,
               Ref<engine::Model> model, float share, float maxHeight, engine::Random& random) {
  const float height = std::min(main.size.y * share, maxHeight);
  const Vector3 foot{main.center.x, main.center.y - main.size.y * 0.5f, main.center.z};
  // The pile never enters alive_, so Update neither fades it nor takes it back.
  GameObject& pile = target.scene().CreateObject(target.name() + " Wreck");
  pile.transform().SetPositionAndRotation(foot, main.rotation);
  // Positions and sizes are relative to the pile's root, which stands at the foot of the main
  // block with its rotation; y = 0 is the ground side.
  auto slab = [&](Vector3 at, Vector3 size, float yaw, float tilt, float shade) {
    GameObject& s = target.scene().CreateObject("Rubble", &pile.transform());
    s.transform().SetLocalPosition(at);
    s.transform().SetLocalRotation(Quaternion::Euler(tilt, yaw, tilt * 0.5f));
    s.transform().SetLocalScale(size);
    auto& r = s.AddComponent<engine::MeshRenderer>();
    r.SetMaterial(material ? material : main.material);
    r.tint = {shade, shade, shade, 1};
  };
  const float w = main.size.x, d = main.size.z;
  if (model) {
    GameObject& heap = target.scene().CreateObject("Rubble", &pile.transform());
    // A block 16 wide with a height of 2 scales the model by 2 across and 0.8 upwards. The lower
    // bound of 0.4 keeps the heap of a low object from going flat.
    heap.transform().SetLocalScale({w / 8, std::max(height / 2.5f, 0.4f), d / 8});
    heap.AddComponent<engine::MeshRenderer>().SetModel(model);
    return;
  }
  // The mound: a broad low base and a smaller heap on it, then slabs leaning on them.
  slab({0, height * 0.3f, 0}, {w * 0.95f, height * 0.6f, d * 0.95f}, 0, 0, 0.55f);
  // Before its tilt it spans 0.5 to 1.0 of the height and the base spans 0 to 0.6, so the two
  // overlap and show no gap.
  slab({0, height * 0.75f, 0}, {w * 0.6f, height * 0.5f, d * 0.55f}, 12, 4, 0.65f);
  for (int i = 0; i < 6; ++i) {
    // Centres stay within 0.4 of the width and depth from the middle, so the slabs lean on the
    // mound rather than lie beside it.
    const float x = random.Range(-0.4f, 0.4f) * w, z = random.Range(-0.4f, 0.4f) * d;
    const float edge = std::min(w, d) * random.Range(0.15f, 0.3f);
    slab({x, height * random.Range(0.4f, 0.9f), z}, {edge, height * 0.3f, edge * 1.4f},
         random.Range(0.0f, 180.0f), random.Range(-25.0f, 25.0f), random.Range(0.55f, 0.8f));
  }
}

}  // namespace

void MeshFracturer::Awake() {
  // Publishes this component for Instance; the last one to wake takes the place of an earlier one.
  instance() = this;
  // The seed follows the engine's option, so the same option and the same order of breaks repeat
  // the same throws.
  random_.InitState(engine().options().randomSeed ^ 0x5EEDu);
}

// Creates an object to carry the component when none is published; Awake is what publishes it for
// later calls.
MeshFracturer& MeshFracturer::Instance(engine::Engine& engine) {
  if (MeshFracturer* published = instance(engine).get()) return *published;
  return engine.CreateObject("MeshFracturer").AddComponent<MeshFracturer>();
}

// Explode and Shatter share the cutting in Break and differ only in the speed of the pieces.
std::vector<Ref<GameObject>> MeshFracturer::Explode(GameObject& target) {
  return Break(target, explodeSpeed);
}

std::vector<Ref<GameObject>> MeshFracturer::Shatter(GameObject& target) {
  return Break(target, shatterSpeed);
}

// ---------------------------------------------------------------------------------------------
// The pool of pieces

void MeshFracturer::Update() {
  const double now = Time().timeAsDouble();
  const float dt = Time().deltaTime();
  // Squared once here, so the speeds below can be compared without square roots.
  const float slow = settleSpeed * settleSpeed;
  for (Piece& piece : alive_) {
    GameObject* o = piece.object.get();
    // The object was destroyed elsewhere; its entry goes in the sweep at the end.
    if (!o) continue;
    if (now >= piece.due) {
      o->SetActive(false);
      pool_.push_back(piece.object);
      // Clearing the reference marks the entry for the sweep; erasing it here would upset the loop
      // over alive_.
      piece.object = nullptr;
      continue;
    }
    if (auto* body = o->GetComponent<engine::Rigidbody>(); body && !body->IsSleeping()) {
      const bool still =
          body->velocity().sqrMagnitude() < slow && body->angularVelocity().sqrMagnitude() < slow;
      // Only an unbroken slow spell counts: one faster frame starts it over. The count is kept
      // during sleep, so a piece woken by a light touch is put back to sleep at the next update,
      // while a hard hit resets it.
      piece.slowFor = still ? piece.slowFor + dt : 0;
      if (piece.slowFor >= settleTime) body->Sleep();
    }
    if (now < piece.fadeFrom) continue;
    // Falls from 1 to 0 over the fade: with a fade from 8 to 10, a time of 9.5 leaves an alpha of
    // 0.25. The lower bound keeps the divisor from being zero.
    const float left =
        static_cast<float>((piece.due - now) / std::max(piece.due - piece.fadeFrom, 1e-6));
    if (auto* r = o->GetComponent<engine::MeshRenderer>()) r->tint.a = std::clamp(left, 0.0f, 1.0f);
  }
  std::erase_if(alive_, [](const Piece& p) { return !p.object; });
}

int32_t MeshFracturer::PiecesInView() {
  const engine::Camera* camera = engine::Camera::main(engine());
  if (!camera) return 0;
  int32_t seen = 0;
  for (const Piece& piece : alive_) {
    const GameObject* o = piece.object.get();
    if (!o || !o->activeInHierarchy()) continue;
    const Vector3 v = camera->WorldToViewportPoint(o->transform().position());
    // Only the piece's centre is tested, in front of the camera and inside the 0 to 1 viewport. A
    // piece hidden behind something still counts, and one with just an edge in view does not.
    if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) ++seen;
  }
  return seen;
}

// Retires one living piece before its time, passing over and dropping entries whose object is
// gone.
void MeshFracturer::ReturnOldest() {
  while (!alive_.empty()) {
    // Copied, because pop_front destroys the entry.
    Piece piece = alive_.front();
    alive_.pop_front();
    if (GameObject* o = piece.object.get()) {
      o->SetActive(false);
      pool_.push_back(piece.object);
      return;
    }
  }
}

GameObject& MeshFracturer::TakePiece(engine::Scene& scene) {
  // Makes room before the pool is looked at, so the piece just retired lies on top of it and is
  // the first one tried.
  if (alive_.size() >= static_cast<size_t>(std::max(maxPieces, 1))) ReturnOldest();
  while (!pool_.empty()) {
    Ref<GameObject> kept = pool_.back();
    pool_.pop_back();
    // Pieces that are gone or belong to another scene leave the pool here, since a piece must live
    // in the scene of the object that breaks.
    if (kept && &kept->scene() == &scene) return *kept;
  }
  GameObject& piece = scene.CreateObject("Fragment", nullptr, false);
  piece.AddComponent<engine::MeshRenderer>();
  piece.AddComponent<engine::BoxCollider>();
  piece.AddComponent<engine::Rigidbody>();
  return piece;
}

// Puts a new or used piece into its starting state, undoing what an earlier life left on it, and
// starts its clock. It does not switch the piece on: the caller does, after setting the speeds.
void MeshFracturer::Raise(GameObject& piece, Ref<engine::Material> material, Vector3 position,
                          Quaternion rotation, Vector3 size, int layer) {
  piece.SetLayer(layer);
  piece.transform().SetPositionAndRotation(position, rotation);
  piece.transform().SetLocalScale(size);
  auto* renderer = piece.GetComponent<engine::MeshRenderer>();
  renderer->SetMaterial(std::move(material));
  // Update faded the alpha of a used piece, which would otherwise come back invisible.
  renderer->tint = {1, 1, 1, 1};
  renderer->flash = 0;
  auto* body = piece.GetComponent<engine::Rigidbody>();
  body->SetMass(fragmentMass);
  body->SetCollisionGroup(pieceCollisionGroup);
  const double now = Time().timeAsDouble();
  const double due = now + std::max(fragmentLifetime, 0.0f);
  // The fade is the last part of the lifetime and cannot be longer than it: at time 100, a
  // lifetime of 6 and a fade of 2 give a fade from 104 and an end at 106.
  alive_.push_back({&piece, due - std::clamp(fadeTime, 0.0f, fragmentLifetime), due});
}

// ---------------------------------------------------------------------------------------------
// Breaking

std::vector<Ref<GameObject>> MeshFracturer::Break(GameObject& target, float speed) {
  std::vector<Ref<GameObject>> fragments;
  // A broken target is inactive, so breaking it again does nothing and returns an empty list.
  if (!target.activeInHierarchy() || !target.scene().live()) return fragments;

  std::vector<Block> blocks;
  CollectBlocks(target, blocks);
  if (blocks.empty()) {
    const engine::Transform& t = target.transform();
    blocks.push_back({t.position(), t.rotation(), Abs(t.lossyScale()), nullptr, false});
  }
  // The plain mean of the block centres: a small part pulls it as much as a large one. Pieces fly
  // away from this point, not from the centre of their own block.
  Vector3 centre;
  for (const Block& b : blocks)
    centre += b.center;
  centre = centre / static_cast<float>(blocks.size());

  // The object leaves the world before its pieces enter it, so they do not collide with it.
  target.SetActive(false);

  engine::Engine& eng = engine();
  const int n = std::clamp(fragmentsPerAxis, 1, 8);
  const size_t limit = static_cast<size_t>(std::max(maxFragments, 1));
  // A layer name the engine does not know gives a negative number; the pieces then go on layer 0.
  int layer = eng.layers().NameToLayer(fragmentLayer);
  if (layer < 0) layer = 0;

  for (const Block& block : blocks) {
    const Vector3 piece = block.size / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) {
          // The limit counts over all blocks, in hierarchy order, so once it is reached the
          // remaining cells and blocks leave no pieces.
          if (fragments.size() >= limit) return fragments;
          // The centre of the cell as a share of the block, measured from its middle: two cuts
          // give -0.25 and 0.25, three give -1/3, 0 and 1/3.
          const Vector3 cell{(static_cast<float>(i) + 0.5f) / static_cast<float>(n) - 0.5f,
                             (static_cast<float>(j) + 0.5f) / static_cast<float>(n) - 0.5f,
                             (static_cast<float>(k) + 0.5f) / static_cast<float>(n) - 0.5f};
          const Vector3 position = block.center + block.rotation * Vector3::Scale(cell, block.size);

          GameObject& f = TakePiece(target.scene());
          f.SetName(target.name() + " Fragment");
          Raise(f, block.material, position, block.rotation, piece, layer);
          auto* body = f.GetComponent<engine::Rigidbody>();
          const Vector3 jitter{random_.Range(-0.2f, 0.2f), random_.Range(-0.2f, 0.2f),
                               random_.Range(-0.2f, 0.2f)};
          // The outward way has length one before the bias and jitter are added, so they weigh the
          // same near the centre as at the rim. Normalising the sum lets the pieces leave at the
          // same speed.
          const Vector3 out =
              (position - centre).normalized() + Vector3::up() * upwardBias + jitter;
          body->SetVelocity(out.normalized() * speed);
          body->SetAngularVelocity({random_.Range(-maxSpin, maxSpin),
                                    random_.Range(-maxSpin, maxSpin),
                                    random_.Range(-maxSpin, maxSpin)});
          f.SetActive(true);
          fragments.emplace_back(f);
        }
      }
    }
  }
  return fragments;
}

// Brings the target down as a spreading heap instead of a burst: pieces are shared out by volume,
// start with a sideways and downward speed, and leave dust and a pile behind. The returned list
// holds the moving pieces, not the pile.
std::vector<Ref<GameObject>> MeshFracturer::Collapse(GameObject& target) {
  std::vector<Ref<GameObject>> pieces;
  if (!target.activeInHierarchy() || !target.scene().live()) return pieces;

  std::vector<Block> blocks;
  CollectBlocks(target, blocks);
  std::erase_if(blocks, [](const Block& b) { return b.flat; });
  // An object with a solid box of its own (a building's collider) comes down as that box, in
  // the look of its largest part: its parts may overlap (a shop front proud of the walls) or
  // draw models with no box of their own, and pieces that start inside one another fly apart.
  for (auto* box : target.GetComponents<engine::BoxCollider>()) {
    if (!box->enabled() || box->isTrigger()) continue;
    // Taken before the list is replaced below, since Largest refers into it.
    Ref<engine::Material> look = blocks.empty() ? nullptr : Largest(blocks).material;
    blocks = {{box->worldCenter(), box->worldRotation(),
               Abs(Vector3::Scale(box->size(), box->worldScale())), look, false}};
    break;
  }
  // Reached when nothing was drawn, or only flat parts were, and the object has no solid box of
  // its own.
  if (blocks.empty()) {
    const engine::Transform& t = target.transform();
    blocks.push_back({t.position(), t.rotation(), Abs(t.lossyScale()), nullptr, false});
  }
  target.SetActive(false);

  engine::Engine& eng = engine();
  int layer = eng.layers().NameToLayer(fragmentLayer);
  if (layer < 0) layer = 0;
  // The largest part gets most of the pieces; the small ones (a sign, a light) one each.
  float total = 0;
  for (const Block& b : blocks)
    total += b.size.x * b.size.y * b.size.z;
  const int budget = std::max(collapsePieces, 1);

  for (const Block& block : blocks) {
    const float share = total > 0 ? block.size.x * block.size.y * block.size.z / total : 1;
    // With a budget of 20, volumes of 90, 5 and 5 get 18, 1 and 1. Volumes of 96, 2 and 2 get 19,
    // 1 and 1: the minimum of one each can take the sum past the budget.
    const int limit = std::max(1, static_cast<int>(std::floor(share * static_cast<float>(budget))));
    const auto n = Cuts(block.size, pieceSize, limit);
    const Vector3 cellSize{block.size.x / static_cast<float>(n[0]),
                           block.size.y / static_cast<float>(n[1]),
                           block.size.z / static_cast<float>(n[2])};
    for (int i = 0; i < n[0]; ++i)
      for (int j = 0; j < n[1]; ++j)
        for (int k = 0; k < n[2]; ++k) {
          const Vector3 cell{(static_cast<float>(i) + 0.5f) / static_cast<float>(n[0]) - 0.5f,
                             (static_cast<float>(j) + 0.5f) / static_cast<float>(n[1]) - 0.5f,
                             (static_cast<float>(k) + 0.5f) / static_cast<float>(n[2]) - 0.5f};
          const Vector3 position = block.center + block.rotation * Vector3::Scale(cell, block.size);
          GameObject& piece = TakePiece(target.scene());
          piece.SetName(target.name() + " Fragment");
          // A little smaller than its cell, so neighbours do not start inside one another.
          Raise(piece, block.material, position, block.rotation, cellSize * 0.8f, layer);
          auto* body = piece.GetComponent<engine::Rigidbody>();
          // Upper pieces are thrown furthest, so the heap spreads instead of stacking up;
          // pieces in the middle go a random way.
          const float turn = random_.Range(0.0f, 6.2831853f);
          // The random part is half as long as the outward one, so it turns the way by at most 30
          // degrees where there is an outward one.
          const Vector3 out = (Vector3::Flat(position - block.center).normalized() +
                               Vector3{std::cos(turn), 0, std::sin(turn)} * 0.5f)
                                  .normalized();
          // The share of the block's height at the cell's centre. Four layers give 0.125 to 0.875,
          // and so sideways factors of 0.6 at the bottom to 1.8 at the top, before the random
          // spread.
          const float height = (static_cast<float>(j) + 0.5f) / static_cast<float>(n[1]);
          body->SetVelocity(
              out * (collapseSpeed * (0.4f + 1.6f * height) * random_.Range(0.7f, 1.2f)) +
              Vector3::down() * (collapseSpeed * 0.5f));
          // A slow tumble: a fast one swings their corners into their neighbours.
          const float spin = maxSpin * 0.15f;
          body->SetAngularVelocity(
              {random_.Range(-spin, spin), random_.Range(-spin, spin), random_.Range(-spin, spin)});
          // Switched on last, so the piece enters the world already placed, sized and moving.
          piece.SetActive(true);
          pieces.emplace_back(piece);
        }
  }

  // Dust rolls out from the foot and up the sides.
  const Block& main = Largest(blocks);
  const float footprint = std::max(main.size.x, main.size.z);
  const Vector3 foot{main.center.x, main.center.y - main.size.y * 0.5f + 1, main.center.z};
  auto& particles = eng.Service<engine::ParticlePool>();
  engine::ParticleLook dust;
  dust.lifetime = 2.6f;
  // A footprint of 20 starts the puffs at 7 and lets them grow to 18.2; narrow objects still get
  // puffs of 2.
  dust.startSize = std::max(2.0f, footprint * 0.35f);
  dust.endSize = dust.startSize * 2.6f;
  dust.startColor = dustColor;
  // The same colour at zero alpha, so the dust thins out without changing hue.
  dust.endColor = {dustColor.r, dustColor.g, dustColor.b, 0};
  dust.gravity = -0.6f;
  dust.drag = 1.5f;
  dust.texture = dustTexture;
  particles.Emit(dust, foot, dustParticles * 2 / 3, footprint * 0.6f, Vector3::up(), 0.55f,
                 footprint * 0.4f);
  particles.Emit(dust, main.center, dustParticles / 3, footprint * 0.3f, Vector3::up(), 1,
                 main.size.y * 0.3f);

  // The target is only switched off, not destroyed, so its name and scene can still be read here.
  LeavePile(target, main, pileMaterial, pileModel, pileShare, pileMaxHeight, random_);
  return pieces;
}

}  // namespace kits::fracture
