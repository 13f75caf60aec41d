#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

// Base of the widgets a renderer draws: a colour (its alpha is the widget's opacity). A disabled
// graphic is not drawn.
class Graphic : public Behaviour {
  SB_COMPONENT(Graphic, Behaviour)
 public:
  SB_FIELD(Color, color);

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

 protected:
  Graphic() = default;
};

}  // namespace engine
