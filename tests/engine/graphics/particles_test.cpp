// The particle pool: bounded, the oldest going first, moving and emitting on scaled time only.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/graphics/particle_emitter.h"
#include "engine/graphics/particle_pool.h"

namespace {

using engine::ParticleEmitter;
using engine::ParticleLook;
using engine::ParticlePool;

ParticleLook Look(float lifetime, float startSize, float endSize) {
  ParticleLook look;
  look.lifetime = lifetime;
  look.startSize = startSize;
  look.endSize = endSize;
  return look;
}

struct Particles : ::testing::Test {
  engine::Engine engine;
  ParticlePool& pool = engine.Service<ParticlePool>();

  ParticleEmitter& AddEmitter() {
    auto& emitter = engine.CreateObject("Smoke").AddComponent<ParticleEmitter>();
    emitter.lifetime = 10;
    return emitter;
  }
};

TEST_F(Particles, ThePoolHoldsTwoThousandAndANewOneTakesThePlaceOfTheOldest) {
  EXPECT_EQ(pool.capacity(), 2000u);
  // Sizes tell the generations apart: each particle keeps its own.
  const ParticleLook first = Look(10, 1, 1);
  const ParticleLook second = Look(10, 2, 2);
  pool.Emit(first, {}, 1990);
  engine.Frame();
  pool.Emit(second, {}, 30);
  ASSERT_EQ(pool.aliveCount(), 2000u);
  // The first 20 of the old generation went; everything new is there, newest last.
  int old = 0;
  for (const auto& p : pool.particles())
    old += p.startSize == 1;
  EXPECT_EQ(old, 1970);
  EXPECT_EQ(pool.particles().front().startSize, 1);
  EXPECT_EQ(pool.particles().back().startSize, 2);
  EXPECT_GT(pool.particles().front().age, pool.particles().back().age);

  // A smaller cap lets the oldest go at once.
  pool.SetCapacity(10);
  ASSERT_EQ(pool.aliveCount(), 10u);
  for (const auto& p : pool.particles())
    EXPECT_EQ(p.startSize, 2);
}

TEST_F(Particles, AParticleMovesFallsChangesAndGoesAtTheEndOfItsLife) {
  ParticleLook look = Look(1, 1, 3);
  look.endColor = {0, 0, 0, 0};
  look.gravity = 10;
  pool.Emit(look, {0, 50, 0}, 1, 6, engine::Vector3::forward(), 0);
  engine.AdvanceSeconds(0.5);
  ASSERT_EQ(pool.aliveCount(), 1u);
  const engine::Particle& p = pool.particles().front();
  EXPECT_NEAR(p.position.z, 3, 0.15f);
  EXPECT_LT(p.position.y, 50 - 0.5f);  // pulled down
  EXPECT_NEAR(p.size(), 2, 0.1f);
  EXPECT_NEAR(p.color().a, 0.5f, 0.05f);
  engine.AdvanceSeconds(0.6);
  EXPECT_EQ(pool.aliveCount(), 0u);
}

TEST_F(Particles, EmittersBurstWhenEnabledThenSendTheirRateOnScaledTime) {
  ParticleEmitter& emitter = AddEmitter();
  emitter.burst = 5;
  emitter.rate = 60;
  emitter.duration = 1;
  emitter.gameObject().SetActive(false);
  emitter.gameObject().SetActive(true);
  EXPECT_EQ(pool.aliveCount(), 5u);
  engine.AdvanceSeconds(0.5);
  EXPECT_NEAR(static_cast<double>(pool.aliveCount()), 35, 2);

  // Paused: nothing comes and nothing moves.
  const engine::Vector3 where = pool.particles().back().position;
  const float age = pool.particles().back().age;
  const size_t alive = pool.aliveCount();
  engine.time().SetTimeScale(0);
  engine.StepFrames(30);
  EXPECT_EQ(pool.aliveCount(), alive);
  EXPECT_EQ(pool.particles().back().position, where);
  EXPECT_EQ(pool.particles().back().age, age);

  // Once the time runs again, the rest of its second, then no more.
  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(2);
  EXPECT_NEAR(static_cast<double>(pool.aliveCount()), 65, 2);
}

}  // namespace
