/*
 * Builds a float tween from two callbacks that share one heap-held start value: the start callback
 * fills it once, and each apply blends from it toward `end`. The component form adds only a
 * target.
 */
#include "engine/tween/float_tween.h"

#include <memory>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_system.h"

namespace engine {

Tween TweenFloat(Engine& engine, std::function<float()> getter, std::function<void(float)> setter,
                 float end, float duration) {
  auto from = std::make_shared<float>(0.0f);
  TweenDriver driver;
  driver.start = [from, getter = std::move(getter)] { *from = getter ? getter() : 0.0f; };
  driver.apply = [from, end, setter = std::move(setter)](float t, Ease ease) {
    // Passing `end` itself at t >= 1 avoids the rounding in from + (end - from), so the final
    // value is exact.
    const float value = t >= 1 ? end : *from + (end - *from) * Evaluate(ease, t);
    if (setter) setter(value);
  };
  return engine.Service<TweenSystem>().Play(duration, std::move(driver));
}

Tween TweenFloat(Component& target, std::function<float()> getter,
                 std::function<void(float)> setter, float end, float duration) {
  return TweenFloat(target.engine(), std::move(getter), std::move(setter), end, duration)
      .SetTarget(Ref<Object>(target));
}

}  // namespace engine
