/*
 * Start launches changeScene by its name, so the string must match the method declared with
 * SB_METHOD.
 */
#include "game/ads/splash_panel.h"

#include "engine/core/scene_manager.h"

namespace silverback {

SB_DEFINE_COMPONENT(SplashPanel);

void SplashPanel::Start() {
  CallMethod("changeScene");
}

engine::Routine SplashPanel::changeScene() {
  co_await engine::WaitForSeconds{10};
  Scenes().LoadScene(1);
}

}  // namespace silverback
