/*
 * Starts the wait from OnEnable rather than Start, so every showing gets its own countdown.
 */
#include "game/frontend/disable_after.h"

namespace silverback {

SB_DEFINE_COMPONENT(DisableAfter);

void DisableAfter::OnEnable() {
  StartCoroutine(DisableNativeAds());
}

engine::Routine DisableAfter::DisableNativeAds() {
  co_await engine::WaitForSecondsRealtime{2};
  NativeAds->SetActive(false);
}

}  // namespace silverback
