/*
 * Keeps the fill amount within 0..1 on both write and read.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Clamp01(float v) {
  // NaN is mapped to 0 first because std::clamp must not be given one.
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

SB_DEFINE_COMPONENT(Image);

float Image::fillAmount() const {
  return Clamp01(fillAmount_);
}
void Image::SetFillAmount(float amount) {
  fillAmount_ = Clamp01(amount);
}

}  // namespace engine
