/*
 * Turns a rate in particles per second into whole particles each frame and hands them to the
 * shared pool, which moves and ages them from then on. Enabling restarts the running time and the
 * carried fraction, then sends the burst.
 */
#include "engine/graphics/particle_emitter.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

SB_DEFINE_COMPONENT(ParticleEmitter);

void ParticleEmitter::OnEnable() {
  elapsed_ = 0;
  owed_ = 0;
  if (burst > 0) Emit(burst);
}

void ParticleEmitter::Update() {
  const float dt = Time().deltaTime();
  if (dt <= 0 || rate <= 0) return;
  if (duration > 0 && elapsed_ >= duration) return;
  const float running = duration > 0 ? std::fmin(dt, duration - elapsed_) : dt;
  elapsed_ += dt;
  // The fraction carries over: at rate 6 with frames of 0.25 s, 1.5 sends one and keeps 0.5, so
  // the next frame sends two.
  owed_ += rate * running;
  const float whole = std::floor(owed_);
  owed_ -= whole;
  if (whole > 0) Emit(static_cast<int32_t>(whole));
}

void ParticleEmitter::Emit(int32_t count) {
  ParticlePool& pool = Service<ParticlePool>();
  const ParticleLook look{lifetime, startSize, endSize, startColor, endColor,
                          gravity,  drag,      glow,    texture};
  const Transform& t = transform();
  if (speedJitter <= 0) {
    pool.Emit(look, t.position(), count, speed, t.up(), spread, radius);
    return;
  }
  // One call per particle, because a pool call gives its whole batch the same speed.
  for (int32_t i = 0; i < count; ++i)
    pool.Emit(look, t.position(), 1, speed + pool.random().Range(-speedJitter, speedJitter), t.up(),
              spread, radius);
}

}  // namespace engine
