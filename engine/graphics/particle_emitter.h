#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/graphics/particle_pool.h"

namespace engine {

// Sends particles into the engine's pool from where its object stands: `burst` at once each time
// it is enabled, then `rate` a second for `duration` seconds (0: for as long as it is enabled),
// on scaled time. They leave within the cone of `spread` (0: straight along the object's up axis,
// 1: any direction) at `speed`, from a point within `radius`.
class ParticleEmitter final : public Behaviour {
  SB_COMPONENT(ParticleEmitter, Behaviour)
 public:
  SB_FIELD(float, rate) = 0;
  SB_FIELD(int32_t, burst) = 0;
  SB_FIELD(float, duration) = 0;
  SB_FIELD(float, lifetime) = 1;
  SB_FIELD(float, speed) = 1;
  SB_FIELD(float, speedJitter) = 0;
  SB_FIELD(float, spread) = 1;
  SB_FIELD(float, radius) = 0;
  SB_FIELD(float, startSize) = 1;
  SB_FIELD(float, endSize) = 1;
  SB_FIELD(Color, startColor){1, 1, 1, 1};
  SB_FIELD(Color, endColor){1, 1, 1, 0};
  SB_FIELD(float, gravity) = 0;
  SB_FIELD(float, drag) = 0;
  SB_FIELD(float, glow) = 0;
  SB_FIELD(std::string, texture);

  void OnEnable() override;
  void Update() override;

  // Sends `count` particles now.
  void Emit(int32_t count);

 private:
  float elapsed_ = 0;
  float owed_ = 0;
};

}  // namespace engine
