#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// A value picked between minValue and maxValue. The value always reads within that range (and
// whole when wholeNumbers is set); a change of value runs onValueChanged with the new value as
// a float.
class Slider final : public Selectable {
  SB_COMPONENT(Slider, Selectable)
 public:
  SB_FIELD(float, minValue) = 0;
  SB_FIELD(float, maxValue) = 1;
  SB_FIELD(bool, wholeNumbers) = false;

 private:
  SB_FIELD(float, value_) = 0;

 public:
  SB_FIELD(Event, onValueChanged);

  SB_METHOD(float, value)() const { return Fit(value_); }
  // Sets the value from code; runs onValueChanged when the value changes.
  SB_METHOD(void, SetValue)(float value);
  void SetValueWithoutNotify(float value) { value_ = Fit(value); }
  // A drag by the player: sets the value only when the slider answers (see Selectable).
  bool Drag(float value);

  // The value as a fraction of the range, 0 when the range is empty.
  float normalizedValue() const;

 private:
  float Fit(float value) const;
};

}  // namespace engine
