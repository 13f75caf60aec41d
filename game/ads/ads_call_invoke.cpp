/*
 * Starting the component launches one coroutine, whose only step is a timed wait.
 */
#include "game/ads/ads_call_invoke.h"

namespace silverback {

SB_DEFINE_COMPONENT(AdsCallInvoke);

void AdsCallInvoke::Start() {
  StartCoroutine(CallAds());
}

engine::Routine AdsCallInvoke::CallAds() {
  co_await engine::WaitForSeconds{delayInTime};
}

}  // namespace silverback
