#pragma once

#include "engine/math/vector.h"

namespace engine {

// One finger's event on a widget, in the touches' screen units.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
};

// Implemented by components that answer fingers on their widget (see PointerInput). A component
// overrides only the calls it cares about.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // A finger went down on the widget.
  virtual void OnPointerDown(const PointerEventData&) {}
  // The finger that went down on the widget lifted, wherever it is now.
  virtual void OnPointerUp(const PointerEventData&) {}
  // A finger came onto the widget, or left it (also by lifting off it).
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
};

}  // namespace engine
