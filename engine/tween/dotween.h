#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class Component;
class Engine;

namespace DOTween {

// Tweens a float from the getter's value (read when the tween starts) to `end`, passing every
// step to the setter. With a target, the tween stops silently once the target is destroyed; a
// setter that reaches into a component should name that component as its target.
Tween To(Engine& engine, std::function<float()> getter, std::function<void(float)> setter,
         float end, float duration);
Tween To(Component& target, std::function<float()> getter, std::function<void(float)> setter,
         float end, float duration);

}  // namespace DOTween
}  // namespace engine
