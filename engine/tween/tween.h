#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

namespace engine {

// What a kind of tween does with its progress.
struct TweenDriver {
  // Reads the start values; runs once, on the tween's first step after its delay.
  std::function<void()> start;
  // Writes the values for linear progress t in [0, 1] under the tween's ease. t is 1 exactly on
  // the last step.
  std::function<void(float t, Ease ease)> apply;
};

namespace detail {
struct TweenState {
  TweenDriver driver;
  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  bool realTime = false;
  bool hasTarget = false;
  Ref<Object> target;
  std::function<void()> onComplete;

  int64_t createdFrame = 0;
  double delayElapsed = 0;
  double elapsed = 0;
  bool started = false;
  bool active = true;
  bool complete = false;
};
}  // namespace detail

// A handle to a running tween; copies share it. Tweens play at once, from the frame after they
// are made, in scaled time (they stand still at time scale 0) unless SetRealTime(true). A tween
// with a target stops silently, without completing, once its target is destroyed. Options set
// in the frame the tween was made take effect from its first step.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

  // Runs once, when the tween reaches its end (or is killed with complete = true).
  Tween& OnComplete(std::function<void()> callback);
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // true: advance in real time, so the tween goes on while the game is paused.
  Tween& SetRealTime(bool realTime);
  // The object whose destruction stops the tween.
  Tween& SetTarget(Ref<Object> target);

  // Stops the tween. With complete = true it first jumps to its end and runs OnComplete.
  void Kill(bool complete = false);

  // Still playing or waiting out its delay.
  bool IsActive() const { return state_ && state_->active; }
  // Reached its end (and is therefore no longer active).
  bool IsComplete() const { return state_ && state_->complete; }
  float duration() const { return state_ ? state_->duration : 0.0f; }

  // For routines: `co_await tween.WaitForCompletion();` resumes once the tween has completed or
  // stopped for any other reason.
  WaitUntil WaitForCompletion() const;

 private:
  std::shared_ptr<detail::TweenState> state_;
};

}  // namespace engine
