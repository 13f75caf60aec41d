#include "game/level/enable_the_scene.h"

#include "engine/settings/settings_store.h"

namespace silverback {

SB_DEFINE_COMPONENT(EnableTheScene);

void EnableTheScene::Awake() {
  if (Prefs().GetInt("CutSceneOnce") != 0) {
    GamePlay->SetActive(true);
    return;
  }
  if (cutScene) b = &Instantiate(*cutScene);
  Invoke("InvokeGamePlay", 49);
  // Written when the introduction starts: leaving during it means it is not shown again.
  Prefs().SetInt("CutSceneOnce", 1);
}

void EnableTheScene::InvokeGamePlay() {
  GamePlay->SetActive(true);
  if (b) Destroy(*b);
}

}  // namespace silverback
