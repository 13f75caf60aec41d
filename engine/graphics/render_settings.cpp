#include "engine/graphics/render_settings.h"

namespace engine {

void SceneRenderSettings::SceneUnloading(Scene& scene) {
  if (&scene == &engine_.scenes().GetActiveScene()) skybox = nullptr;
}

SceneRenderSettings& RenderSettings(Engine& engine) {
  if (auto* settings = engine.GetSystem<SceneRenderSettings>()) return *settings;
  auto settings = std::make_unique<SceneRenderSettings>(engine);
  SceneRenderSettings& ref = *settings;
  engine.AddSystem(std::move(settings));
  return ref;
}

}  // namespace engine
