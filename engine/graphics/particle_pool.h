#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/math/vector.h"

namespace engine {

// How a particle looks and moves over its life: its size and colour go linearly from start to
// end, gravity pulls it down (units per second squared) and drag takes that share of its speed
// away each second.
struct ParticleLook {
  float lifetime = 1;
  float startSize = 1, endSize = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float gravity = 0;
  float drag = 0;
  // How much of its colour it gives off as light of its own (sparks, fire, glows), 0 to 1.
  float glow = 0;
  // The picture of the particle, by asset name; empty or unknown draws a flat quad.
  std::string texture;
};

// A camera-facing quad alive in the pool.
struct Particle {
  Vector3 position, velocity;
  float age = 0, lifetime = 1;
  float startSize = 1, endSize = 1;
  Color startColor, endColor;
  float gravity = 0, drag = 0, glow = 0;
  // Index into the pool's pictures; 0 is none.
  uint16_t texture = 0;

  float life() const { return lifetime > 0 ? age / lifetime : 1; }
  float size() const { return startSize + (endSize - startSize) * life(); }
  Color color() const;
};

// Every particle of the engine, in one bounded pool: at most `capacity` alive (2,000 unless set);
// a new one past the cap takes the place of the oldest. Particles move on scaled time, once a
// frame after navigation, so they stand still while paused; they go when a scene unloads.
class ParticlePool final : public EngineSystem {
 public:
  static constexpr size_t kDefaultCapacity = 2000;

  explicit ParticlePool(Engine& engine);

  size_t capacity() const { return capacity_; }
  // Dropping below the number alive lets the oldest go at once.
  void SetCapacity(size_t capacity);
  size_t aliveCount() const { return particles_.size(); }

  // Adds `count` particles at `position`, each moving at `speed` in a direction within the cone
  // around `axis` (spread 0: along it, 1: any direction) from a point within `radius`.
  void Emit(const ParticleLook& look, Vector3 position, int count, float speed = 0,
            Vector3 axis = Vector3::up(), float spread = 1, float radius = 0);
  // Adds one particle as given; the oldest goes when the pool is full.
  void Add(const Particle& particle);
  void Clear() { particles_.clear(); }

  // Oldest first.
  const std::deque<Particle>& particles() const { return particles_; }
  // The picture of a particle's `texture` index: null for none.
  const Texture2D* TextureAt(uint16_t index) const;
  // The index of a picture by asset name; 0 when there is no such picture.
  uint16_t TextureIndex(std::string_view name);

  Random& random() { return random_; }

  void Update(double dt) override;
  void SceneUnloading(Scene&) override { Clear(); }

 private:
  Engine& engine_;
  Random random_;
  size_t capacity_ = kDefaultCapacity;
  std::deque<Particle> particles_;
  std::vector<std::string> textureNames_{""};
};

}  // namespace engine
