/*
 * Adds the graphics components to a type registry; `Renderer` itself is left out, as its protected
 * constructor makes it a base only.
 */
#include "engine/graphics/register_graphics_types.h"

#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_emitter.h"
#include "engine/graphics/renderer.h"

namespace engine {

void RegisterGraphicsTypes(TypeRegistry& types) {
  types.Add<MeshRenderer>();
  types.Add<SkinnedMeshRenderer>();
  types.Add<Animator>();
  types.Add<Camera>();
  types.Add<ParticleEmitter>();
}

}  // namespace engine
