#include "render/scene/particle_batches.h"

#include <algorithm>

#include "engine/graphics/particle_pool.h"

namespace render {

void AppendParticleBatches(engine::Engine& engine, engine::Quaternion cameraTurn, SceneDraw& out) {
  const engine::ParticlePool* pool = engine.FindService<engine::ParticlePool>();
  if (!pool || pool->aliveCount() == 0) return;
  // Batches are looked up once per picture a frame, not once per particle.
  const engine::Texture2D* lastTexture = nullptr;
  DrawBatch* batch = nullptr;
  for (const engine::Particle& p : pool->particles()) {
    const engine::Texture2D* texture = pool->TextureAt(p.texture);
    if (!batch || texture != lastTexture) {
      batch = &out.BatchFor(BatchKind::Billboard, MeshKind::Quad, texture, true);
      lastTexture = texture;
    }
    const float size = std::max(p.size(), 0.0f);
    const engine::Color color = p.color();
    // A glowing particle (a spark, a flame) gives off that share of its colour as light.
    const engine::Color glow{color.r * p.glow, color.g * p.glow, color.b * p.glow, 1};
    batch->instances.push_back(
        {Mat4::TRS(p.position, cameraTurn, {size, size, size}), color, glow});
  }
}

}  // namespace render
