#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace silverback {

// Makes an effect read as a motion: each time it is enabled, its object grows from `fromScale`
// to `toScale` over `duration` seconds of scaled time (fast at first, easing out), and from
// `fadeFrom` of that time on everything it draws fades out.
class EffectGrowth : public engine::Behaviour {
  SB_COMPONENT(EffectGrowth, engine::Behaviour)
 public:
  SB_FIELD(engine::Vector3, fromScale){0.1f, 1, 0.1f};
  SB_FIELD(engine::Vector3, toScale){1, 1, 1};
  SB_FIELD(float, duration) = 0.6f;
  SB_FIELD(float, fadeFrom) = 0.5f;
  SB_FIELD(float, delay) = 0;

  void OnEnable() override;
  void Update() override;

 private:
  void Show(float t);
  float age_ = 0;
};
}  // namespace silverback
