/*
 * Passes options and control from a handle to the state it shares with TweenSystem. An empty
 * handle ignores them and counts as finished when waited on.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_system.h"

namespace engine {

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (state_) state_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // The delay has already run out once the tween has started.
  if (state_ && !state_->started) state_->delay = seconds;
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (state_) state_->realTime = realTime;
  return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
  if (state_) {
    // Remembering that a target was given tells a destroyed target from none at all.
    state_->hasTarget = static_cast<bool>(target);
    state_->target = std::move(target);
  }
  return *this;
}

void Tween::Kill(bool complete) {
  if (!state_ || !state_->active) return;
  if (!complete) {
    state_->active = false;
    return;
  }
  const auto keep = state_;  // the completion may drop this handle
  TweenSystem::Finish(*keep);
}

WaitUntil Tween::WaitForCompletion() const {
  return WaitUntil{[state = state_] { return !state || !state->active; }};
}

}  // namespace engine
