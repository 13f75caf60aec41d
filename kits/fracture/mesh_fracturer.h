#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace kits::fracture {

// The shared mesh fracturer: breaks a scene object into box fragments with rigid bodies. A scene
// may carry one to set how things break; otherwise Instance makes one with the defaults.
//
// The broken object is deactivated, not destroyed, so whoever owns it keeps a valid handle; an
// inactive object is taken as already broken and is left alone. Each fragment is a cube in the
// material of the renderer it came from and is destroyed after `fragmentLifetime` seconds of
// scaled time.
class MeshFracturer final : public engine::Component {
  SB_COMPONENT(MeshFracturer, engine::Component)
 public:
  // The published instance: the last one created.
  static engine::Ref<MeshFracturer> instance;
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
  SB_FIELD(float, fragmentLifetime) = 3;
  // Layer of the fragments, by name; they stay on "Default" when the name is unknown.
  SB_FIELD(std::string, fragmentLayer) = "Default";

  void Awake() override;

  // Replaces the object by fragments flung outwards from its centre. Returns the fragments;
  // none when the object is not active in a live scene.
  std::vector<engine::Ref<engine::GameObject>> Explode(engine::GameObject& target);
  // Breaks the object where it stands: its fragments get only a small push and fall.
  std::vector<engine::Ref<engine::GameObject>> Shatter(engine::GameObject& target);

 private:
  std::vector<engine::Ref<engine::GameObject>> Break(engine::GameObject& target, float speed);
};

}  // namespace kits::fracture
