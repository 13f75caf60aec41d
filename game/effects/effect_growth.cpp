/*
 * Plays a grow and fade motion from a single age: enabling resets it, and each update turns it
 * into a 0 to 1 progress that sets both scale and opacity.
 */
#include "game/effects/effect_growth.h"

#include <algorithm>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/transform.h"
#include "engine/graphics/renderer.h"

namespace silverback {

SB_DEFINE_COMPONENT(EffectGrowth);

namespace {

void SetOpacity(engine::GameObject& object, float opacity) {
  for (engine::Renderer* r : object.GetComponents<engine::Renderer>())
    r->tint.a = opacity;
  for (engine::Transform* child : object.transform().children())
    SetOpacity(child->gameObject(), opacity);
}

}  // namespace

void EffectGrowth::OnEnable() {
  age_ = 0;
  Show(0);
}

void EffectGrowth::Update() {
  age_ += Time().deltaTime();
  // While the age is below the delay the quotient is negative, and the clamp holds the effect at
  // its start.
  Show(duration > 0 ? std::clamp((age_ - delay) / duration, 0.0f, 1.0f) : 1);
}

void EffectGrowth::Show(float t) {
  // Cubic ease-out: at t = 0.5 the object has already made 1 - 0.125 = 0.875 of its growth.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  transform().SetLocalScale(engine::Vector3::Lerp(fromScale, toScale, eased));
  // With fadeFrom 0.5, t = 0.75 gives a fade of 0.5; the test also keeps a fadeFrom of 1 from
  // dividing by zero.
  const float fade = fadeFrom < 1 ? std::clamp((t - fadeFrom) / (1 - fadeFrom), 0.0f, 1.0f) : 0;
  SetOpacity(gameObject(), 1 - fade);
}

}  // namespace silverback
