/*
 * Finds the main camera by searching the tagged objects in order, passing over cameras that are
 * disabled.
 */
#include "engine/graphics/camera.h"

#include "engine/core/engine.h"

namespace engine {

SB_DEFINE_COMPONENT(Camera);

Camera* Camera::main(Engine& engine) {
  for (GameObject* o : engine.FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : o->GetComponents<Camera>())
      if (c->enabled()) return c;
  return nullptr;
}

}  // namespace engine
