#include "render/scene/particle_batches.h"

#include <algorithm>

#include "engine/graphics/particle_pool.h"

namespace render {

void AppendParticleBatches(engine::Engine& engine, engine::Quaternion cameraTurn,
                           std::vector<DrawBatch>& batches) {
  const engine::ParticlePool* pool = engine.FindService<engine::ParticlePool>();
  if (!pool || pool->aliveCount() == 0) return;
  // Batches are looked up once per picture a frame, not once per particle.
  const engine::Texture2D* lastTexture = nullptr;
  DrawBatch* batch = nullptr;
  for (const engine::Particle& p : pool->particles()) {
    const engine::Texture2D* texture = pool->TextureAt(p.texture);
    if (!batch || texture != lastTexture) {
      auto found = std::find_if(batches.begin(), batches.end(), [&](const DrawBatch& b) {
        return b.mesh == MeshKind::Quad && b.texture == texture && b.transparent;
      });
      if (found == batches.end()) {
        batches.push_back(DrawBatch{MeshKind::Quad, texture, true, {}});
        found = batches.end() - 1;
      }
      batch = &*found;
      lastTexture = texture;
    }
    const float size = std::max(p.size(), 0.0f);
    batch->instances.push_back({Mat4::TRS(p.position, cameraTurn, {size, size, size}), p.color()});
  }
}

}  // namespace render
