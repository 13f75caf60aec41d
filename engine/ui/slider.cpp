/*
 * Fits a slider's value to its range on each read and write, and runs onValueChanged when a set
 * changes it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

SB_DEFINE_COMPONENT(Slider);

float Slider::Fit(float value) const {
  if (std::isnan(value)) value = minValue;
  // std::clamp needs its bounds in order, and minValue may be set above maxValue.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float before = this->value();
  value_ = Fit(value);
  // Fitted values are compared: in a 0..1 range, setting 2 when the value is already 1 runs
  // nothing.
  if (value_ != before) onValueChanged.Invoke(Value(value_), &engine().log());
}

bool Slider::Drag(float value) {
  if (!IsInteractable()) return false;
  SetValue(value);
  return true;
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  return span == 0 ? 0.0f : (value() - minValue) / span;
}

}  // namespace engine
