/*
 * Keeps the running tweens and advances them in Update: through the delay, then start once, then
 * apply on each step, then Finish. Handles share the states, so callbacks can change or stop a
 * tween midway. Ending one only clears `active`; the sweep closing Update removes it.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine {
namespace {
// Slack for rounding: ten steps of 0.1 add up to slightly less than 1, yet must end a duration of
// 1.
constexpr double kEpsilon = 1e-9;
}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), random_(engine.options().randomSeed) {}

Tween TweenSystem::Play(float duration, TweenDriver driver, Ref<Object> target) {
  auto state = std::make_shared<detail::TweenState>();
  state->driver = std::move(driver);
  state->duration = std::max(0.0f, duration);
  state->createdFrame = engine_.time().frameCount();
  tweens_.push_back(state);
  Tween tween(std::move(state));
  tween.SetTarget(std::move(target));
  return tween;
}

void TweenSystem::Update(double dt) {
  const int64_t frame = engine_.time().frameCount();
  const double realDt = engine_.time().unscaledDeltaTime();
  // A snapshot: callbacks may start or kill tweens.
  const auto playing = tweens_;
  for (const auto& tween : playing) {
    // A tween counts from the end of the frame that made it.
    if (!tween->active || tween->createdFrame == frame) continue;
    if (tween->hasTarget && !tween->target) {
      tween->active = false;
      continue;
    }
    try {
      Step(*tween, tween->realTime ? realDt : dt);
    } catch (const std::exception& ex) {
      // An exception stops this tween alone; the others still advance this frame.
      tween->active = false;
      engine_.log().Error(std::string("tween stopped: ") + ex.what());
    }
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->active; });
}

void TweenSystem::Step(detail::TweenState& tween, double dt) {
  if (tween.delayElapsed + kEpsilon < tween.delay) {
    tween.delayElapsed += dt;
    if (tween.delayElapsed + kEpsilon < tween.delay) return;
    // Time beyond the delay counts toward the tween: 0.4 waited of 0.5 and a step of 0.2 leave
    // 0.1.
    dt = tween.delayElapsed - tween.delay;
  }
  if (!tween.started) {
    tween.started = true;
    if (tween.driver.start) tween.driver.start();
  }
  tween.elapsed += dt;
  // A zero duration ends here on its first step, so the division below never meets zero.
  if (tween.elapsed + kEpsilon >= tween.duration) {
    Finish(tween, &engine_.log());
    return;
  }
  if (tween.driver.apply)
    tween.driver.apply(static_cast<float>(tween.elapsed / tween.duration), tween.ease);
}

void TweenSystem::Finish(detail::TweenState& tween, Log* log) {
  // Inactive first, so a callback that kills or waits on this tween sees it ended.
  tween.active = false;
  if (tween.hasTarget && !tween.target) return;
  auto run = [&tween] {
    // Kill(true) can come before the first step, and apply needs the values start reads.
    if (!tween.started) {
      tween.started = true;
      if (tween.driver.start) tween.driver.start();
    }
    if (tween.driver.apply) tween.driver.apply(1.0f, tween.ease);
    tween.complete = true;
    // Emptying the slot before the call keeps the callback from running twice.
    if (auto callback = std::exchange(tween.onComplete, nullptr)) callback();
  };
  // Without a log, as from Kill, exceptions reach the caller.
  if (!log) return run();
  try {
    run();
  } catch (const std::exception& ex) {
    log->Error(std::string("tween completion failed: ") + ex.what());
  }
}

size_t TweenSystem::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active; }));
}

}  // namespace engine
