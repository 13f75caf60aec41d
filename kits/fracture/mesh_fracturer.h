#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/assets/model.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/graphics/material.h"

namespace kits::fracture {

// The shared mesh fracturer: breaks a scene object into box pieces with rigid bodies. A scene
// may carry one to set how things break; otherwise Instance makes one with the defaults.
//
// The broken object is deactivated, not destroyed, so whoever owns it keeps a valid handle; an
// inactive object is taken as already broken and is left alone. Each piece is a box in the
// material of the renderer it came from; after `fragmentLifetime` seconds of scaled time, the
// last `fadeTime` of them fading out, it goes back to the fracturer's pool. At most `maxPieces`
// are out at once: a break past that takes the oldest back first.
class MeshFracturer final : public engine::Behaviour {
  SB_COMPONENT(MeshFracturer, engine::Behaviour)
 public:
  // The published instance of each engine: the last one created there.
  SB_CLASS_FIELD(engine::Ref<MeshFracturer>, instance);
  // The published instance of this engine, made on an object of its own in the active scene when
  // there is none.
  static MeshFracturer& Instance(engine::Engine& engine);

  // Each renderer's box is cut into this many pieces along each of its axes (1 to 8).
  SB_FIELD(int32_t, fragmentsPerAxis) = 2;
  // At most this many fragments per break; the remaining boxes are not cut.
  SB_FIELD(int32_t, maxFragments) = 64;
  // Outward speed of the fragments, in units per second: Explode and Shatter.
  SB_FIELD(float, explodeSpeed) = 12;
  SB_FIELD(float, shatterSpeed) = 1.5f;
  // Share of the world up axis mixed into each fragment's direction, so pieces fly up and out.
  SB_FIELD(float, upwardBias) = 0.5f;
  // Largest random spin of a fragment, in radians per second about each axis.
  SB_FIELD(float, maxSpin) = 6;
  SB_FIELD(float, fragmentMass) = 1;
  SB_FIELD(float, fragmentLifetime) = 2.5f;
  SB_FIELD(float, fadeTime) = 1;
  // A physics collision group above 0 makes the pieces pass through one another (they still meet
  // everything else); 0, the default, lets them collide with each other too.
  SB_FIELD(int32_t, pieceCollisionGroup) = 0;
  // A piece slower than `settleSpeed` (units, and radians, per second) for `settleTime` seconds
  // comes to rest and sleeps until something touches it.
  SB_FIELD(float, settleSpeed) = 0.7f;
  SB_FIELD(float, settleTime) = 0.25f;
  SB_FIELD(int32_t, maxPieces) = 300;
  // Layer of the fragments, by name; they stay on "Default" when the name is unknown.
  SB_FIELD(std::string, fragmentLayer) = "Default";

  // Collapse: pieces about `pieceSize` on a side, at most `collapsePieces` of them, slumping
  // outwards at `collapseSpeed`; a dust cloud at the foot, and a pile of rubble left there.
  SB_FIELD(float, pieceSize) = 3;
  SB_FIELD(int32_t, collapsePieces) = 16;
  SB_FIELD(float, collapseSpeed) = 4;
  SB_FIELD(int32_t, dustParticles) = 70;
  SB_FIELD(std::string, dustTexture) = "Dust";
  SB_FIELD(engine::Color, dustColor){0.86f, 0.8f, 0.7f, 0.85f};
  // What the pile is made of; without it, the object's own look, darker. A pile model (a heap
  // made for an 8 x 8 footprint) is drawn instead of slabs when set, scaled to the footprint.
  SB_FIELD(engine::Ref<engine::Material>, pileMaterial);
  SB_FIELD(engine::Ref<engine::Model>, pileModel);
  // Height of the pile as a share of the object's, at most `pileMaxHeight`.
  SB_FIELD(float, pileShare) = 0.12f;
  SB_FIELD(float, pileMaxHeight) = 3.5f;

  void Awake() override;
  void Update() override;

  // Replaces the object by fragments flung outwards from its centre. Returns the fragments;
  // none when the object is not active in a live scene.
  std::vector<engine::Ref<engine::GameObject>> Explode(engine::GameObject& target);
  // Breaks the object where it stands: its fragments get only a small push and fall.
  std::vector<engine::Ref<engine::GameObject>> Shatter(engine::GameObject& target);
  // Brings a standing object down: its solid box (its own box collider, else its solid parts)
  // falls apart into pieces that tumble out of its foot, raise dust and fade, and a pile of
  // rubble (named after the object, " Wreck") stays where it stood.
  std::vector<engine::Ref<engine::GameObject>> Collapse(engine::GameObject& target);

  // Pieces out now that the main camera sees: active, in front of it and within its view.
  SB_METHOD(int32_t, PiecesInView)();

  // Pieces out now, and pieces waiting in the pool.
  size_t aliveCount() const { return alive_.size(); }
  size_t pooledCount() const { return pool_.size(); }

 private:
  struct Piece {
    engine::Ref<engine::GameObject> object;
    double fadeFrom;
    double due;
    float slowFor = 0;
  };
  std::vector<engine::Ref<engine::GameObject>> Break(engine::GameObject& target, float speed);
  engine::GameObject& TakePiece(engine::Scene& scene);
  void ReturnOldest();
  // Places a piece from the pool and puts it among the pieces out.
  void Raise(engine::GameObject& piece, engine::Ref<engine::Material> material,
             engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 size,
             int layer);

  engine::Random random_;
  std::deque<Piece> alive_;
  std::vector<engine::Ref<engine::GameObject>> pool_;
};

}  // namespace kits::fracture
