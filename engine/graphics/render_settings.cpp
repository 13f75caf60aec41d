/*
 * Drops the skybox when the active scene unloads; other scenes leave it alone.
 */
#include "engine/graphics/render_settings.h"

namespace engine {

void SceneRenderSettings::SceneUnloading(Scene& scene) {
  if (&scene == &engine_.scenes().GetActiveScene()) skybox = nullptr;
}

}  // namespace engine
