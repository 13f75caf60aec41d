#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class Component;
class Engine;

// Tweens a float from the getter's value (read when the tween starts) to `end`, passing every
// step to the setter. With a target, the tween stops silently once the target is destroyed; a
// setter that reaches into a component should name that component as its target.
Tween TweenFloat(Engine& engine, std::function<float()> getter, std::function<void(float)> setter,
                 float end, float duration);
Tween TweenFloat(Component& target, std::function<float()> getter,
                 std::function<void(float)> setter, float end, float duration);

}  // namespace engine
