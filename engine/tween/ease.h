#pragma once

#include <array>

#include "engine/core/fields.h"

namespace engine {

// Robert Penner's easing curves. Tweens use OutQuad unless told otherwise.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t in [0, 1]: 0 at 0 and 1 at 1 for every curve, in
// between possibly outside 0..1 (Back and Elastic overshoot).
float Evaluate(Ease ease, float t);

template <>
struct EnumNames<Ease> {
  static constexpr std::array<EnumName, 31> value{{
      {"Linear", 0},        {"InSine", 1},     {"OutSine", 2},      {"InOutSine", 3},
      {"InQuad", 4},        {"OutQuad", 5},    {"InOutQuad", 6},    {"InCubic", 7},
      {"OutCubic", 8},      {"InOutCubic", 9}, {"InQuart", 10},     {"OutQuart", 11},
      {"InOutQuart", 12},   {"InQuint", 13},   {"OutQuint", 14},    {"InOutQuint", 15},
      {"InExpo", 16},       {"OutExpo", 17},   {"InOutExpo", 18},   {"InCirc", 19},
      {"OutCirc", 20},      {"InOutCirc", 21}, {"InElastic", 22},   {"OutElastic", 23},
      {"InOutElastic", 24}, {"InBack", 25},    {"OutBack", 26},     {"InOutBack", 27},
      {"InBounce", 28},     {"OutBounce", 29}, {"InOutBounce", 30},
  }};
};

}  // namespace engine
