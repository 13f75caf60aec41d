/*
 * Runs the load and show cycle of a full-screen ad, turning scripted plans into callbacks on the
 * network's thread. A successful load sets a flag that the next Show uses up. Showing posts an
 * opening task and a closing task, which share the callbacks and pass the placeholder id through
 * the ad's state.
 */
#include "kits/ads/mobile/full_screen_ad.h"

#include <utility>

#include "kits/ads/mobile/mobile_ads.h"

namespace kits::ads::detail {

FullScreenAd::FullScreenAd(const MobileAds& network, std::string adUnitId, AdFormat format)
    : core_(network.core()), adUnitId_(std::move(adUnitId)), format_(format) {}

void FullScreenAd::Load(LoadCalls calls) {
  const auto core = core_.lock();
  if (!core || !state_->alive()) return;
  const LoadPlan plan = core->NextLoad(adUnitId_);
  core->thread().Post(plan.delay, [state = state_, plan, calls = std::move(calls)] {
    state->Deliver([&] {
      if (plan.fill == Fill::Loaded) {
        state->loaded = true;
        if (calls.loaded) calls.loaded();
      } else if (calls.failed) {
        calls.failed(plan.error);
      }
    });
  });
}

void FullScreenAd::Show(ShowCalls calls) {
  const auto core = core_.lock();
  if (!core || !state_->alive()) return;
  EventThread& thread = core->thread();
  const auto fail = [&](AdError error) {
    thread.Post(0, [state = state_, failed = calls.failed, error] {
      state->Deliver([&] {
        if (failed) failed(error);
      });
    });
  };
  // Testing and clearing in one step lets only one of two competing Show calls use a load. The
  // flag is spent even if the plan then fails.
  if (!state_->loaded.exchange(false)) {
    fail({AdErrorCode::AdNotReady, "The ad is not ready to be shown."});
    return;
  }
  // Reached only with a loaded ad: given the script Failed, Completed, a premature Show reports
  // AdNotReady and leaves Failed for the first loaded one.
  const ShowPlan plan = core->NextShow(adUnitId_);
  if (plan.outcome == ShowOutcome::Failed) {
    fail(plan.error);
    return;
  }
  PlaceholderAd placeholder;
  placeholder.adUnitId = adUnitId_;
  placeholder.format = format_;
  placeholder.fullScreen = true;
  placeholder.filled = true;
  const auto shared = std::make_shared<ShowCalls>(std::move(calls));
  // Each call checks again that the ad is alive: a handler may destroy it.
  thread.Post(0, [weakCore = core_, state = state_, placeholder, shared, plan] {
    state->Deliver([&] {
      if (const auto c = weakCore.lock()) state->showing = c->AddPlaceholder(placeholder, true);
      if (shared->opened) shared->opened();
    });
    if (plan.paid && shared->paid) state->Deliver([&] { shared->paid(*plan.paid); });
  });
  thread.Post(plan.seconds, [weakCore = core_, state = state_, shared, plan] {
    // The reward is delivered before closed; Skipped and Undetermined shows close without one.
    if (plan.outcome == ShowOutcome::Completed && shared->rewarded)
      state->Deliver([&] { shared->rewarded(plan.reward); });
    state->Deliver([&] {
      if (const auto c = weakCore.lock()) c->RemovePlaceholder(state->showing);
      // Zero means nothing is on screen, so a Destroy after closing has no placeholder to remove.
      state->showing = 0;
      if (shared->closed) shared->closed();
    });
  });
}

void FullScreenAd::Destroy() {
  state_->Cut();
  state_->loaded = false;
  if (state_->showing == 0) return;
  if (const auto core = core_.lock()) core->RemovePlaceholder(state_->showing);
  state_->showing = 0;
}

}  // namespace kits::ads::detail
