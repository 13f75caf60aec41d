/*
 * Defines the StaticType of each renderer class, built on first use.
 */
#include "engine/graphics/renderer.h"

namespace engine {

SB_DEFINE_COMPONENT(Renderer);
SB_DEFINE_COMPONENT(MeshRenderer);
SB_DEFINE_COMPONENT(SkinnedMeshRenderer);

}  // namespace engine
