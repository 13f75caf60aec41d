#pragma once

#include "engine/core/engine.h"
#include "engine/graphics/material.h"

namespace engine {

// Settings of the active scene's look: the sky. They belong to the scene: unloading the active
// scene clears them, and the next scene (its file or its code) sets its own.
class SceneRenderSettings final : public EngineSystem {
 public:
  explicit SceneRenderSettings(Engine& engine) : engine_(engine) {}

  // Drawn behind everything; none: the camera's background colour.
  Ref<Material> skybox;

  void SceneUnloading(Scene& scene) override;

 private:
  Engine& engine_;
};

}  // namespace engine
