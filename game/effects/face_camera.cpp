/*
 * Copies the main camera's rotation onto the object each late update; without a main camera the
 * object keeps its last rotation.
 */
#include "game/effects/face_camera.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"

namespace silverback {

SB_DEFINE_COMPONENT(FaceCamera);

void FaceCamera::LateUpdate() {
  if (engine::Camera* camera = engine::Camera::main(engine()))
    transform().SetRotation(camera->transform().rotation());
}

}  // namespace silverback
