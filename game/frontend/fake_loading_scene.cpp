/*
 * Uses the bar's fill as the clock for everything that follows. It grows by 0.2 per second, so the
 * banner goes at 0.85, about 4.25 s in, and the scene loads at 1. Update keeps running with the
 * bar full, so each step has a flag that holds it to one run.
 */
#include "game/frontend/fake_loading_scene.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "game/ads/handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(FakeLoadingScene);

void FakeLoadingScene::OnEnable() {
  filBar->SetFillAmount(0);
  if (Handler* handler = FindAdFacade(engine())) handler->ShowMediumBanner(AdPosition::BottomLeft);
}

void FakeLoadingScene::Update() {
  if (filBar->fillAmount() < 1)
    filBar->SetFillAmount(filBar->fillAmount() + Time().deltaTime() * 0.2f);
  if (filBar->fillAmount() >= 0.85f && !medium) {
    if (Handler* handler = FindAdFacade(engine())) handler->HideMediumBannerEvent();
    medium = true;
  }
  if (filBar->fillAmount() >= 1 && !oneTime) {
    Scenes().LoadScene(sceneName);
    oneTime = true;
  }
}

}  // namespace silverback
