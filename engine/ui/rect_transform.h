#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

// A rectangle in layout units: origin at the lower-left corner, y pointing up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

// Where a widget sits inside its parent's rectangle. The anchors are fractions of the parent
// (0,0 lower left, 1,1 upper right); equal anchors pin a point, apart anchors stretch.
// anchoredPosition moves the pivot from the anchor point; sizeDelta is the size beyond the
// anchors' span (the whole size when they are equal).
class RectTransform final : public Component {
  SB_COMPONENT(RectTransform, Component)
 public:
  SB_FIELD(Vector2, anchorMin){0.5f, 0.5f};
  SB_FIELD(Vector2, anchorMax){0.5f, 0.5f};
  SB_FIELD(Vector2, anchoredPosition);
  SB_FIELD(Vector2, sizeDelta){100, 100};
  SB_FIELD(Vector2, pivot){0.5f, 0.5f};

  // This rectangle, placed inside the given parent rectangle.
  Rect RectIn(const Rect& parent) const;
};

// The rectangle of an object on a screen: its own layout placed inside its nearest laid-out
// ancestor's, up to the screen. An object without a RectTransform takes its parent's rectangle.
Rect ScreenRect(const GameObject& object, const Rect& screen);

}  // namespace engine
