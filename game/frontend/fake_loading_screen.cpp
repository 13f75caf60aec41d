/*
 * Uses the bar's fill as its clock: at 0.85, about 4.25 s in, the medium banner gives way to the
 * small one, and at 1 the overlay swaps itself for `Screen`. Hiding the object leads to OnDisable,
 * which clears both flags, so the next showing runs through again from an empty bar.
 */
#include "game/frontend/fake_loading_screen.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "game/ads/handler.h"

namespace silverback {

SB_DEFINE_COMPONENT(FakeLoadingScreen);

void FakeLoadingScreen::OnEnable() {
  filBar->SetFillAmount(0);
  if (Handler* handler = FindAdFacade(engine())) handler->ShowMediumBanner(AdPosition::BottomLeft);
  if (Handler* handler = FindAdFacade(engine())) handler->Hide_SmallBanner1Event();
}

void FakeLoadingScreen::Update() {
  if (filBar->fillAmount() < 1)
    filBar->SetFillAmount(filBar->fillAmount() + Time().deltaTime() * 0.2f);
  if (filBar->fillAmount() >= 0.85f && !medium) {
    if (Handler* handler = FindAdFacade(engine())) handler->HideMediumBannerEvent();
    if (Handler* handler = FindAdFacade(engine())) handler->Show_SmallBanner1();
    medium = true;
  }
  if (filBar->fillAmount() >= 1 && !oneTime) {
    // Must come before the hiding: OnDisable clears this flag, and a later write could leave it
    // set for the next showing.
    oneTime = true;
    Screen->SetActive(true);
    gameObject().SetActive(false);
  }
}

void FakeLoadingScreen::OnDisable() {
  oneTime = false;
  medium = false;
}

}  // namespace silverback
