/*
 * Computes widget rectangles from anchors, pivot, offset and size, chaining from the screen down
 * through an object's ancestors.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"

namespace engine {

SB_DEFINE_COMPONENT(RectTransform);

// With a 200 by 100 parent at 0,0, anchors and pivot at 0.5, size 100 by 100 and an offset of
// 10,0, the pivot lands at 110,50 and the result is {60, 0, 100, 100}.
Rect RectTransform::RectIn(const Rect& parent) const {
  const float left = parent.x + parent.width * anchorMin.x;
  const float bottom = parent.y + parent.height * anchorMin.y;
  const float spanX = parent.width * (anchorMax.x - anchorMin.x);
  const float spanY = parent.height * (anchorMax.y - anchorMin.y);
  const float width = spanX + sizeDelta.x;
  const float height = spanY + sizeDelta.y;
  // The pivot sits at the anchors' reference point (interpolated by the pivot) plus the offset.
  const float pivotX = left + spanX * pivot.x + anchoredPosition.x;
  const float pivotY = bottom + spanY * pivot.y + anchoredPosition.y;
  return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

Rect ScreenRect(const GameObject& object, const Rect& screen) {
  const Transform* parent = object.transform().parent();
  // The recursion ends at an object without a parent, which is placed in the screen itself.
  const Rect outer = parent ? ScreenRect(parent->gameObject(), screen) : screen;
  const auto* layout = object.GetComponent<RectTransform>();
  return layout ? layout->RectIn(outer) : outer;
}

}  // namespace engine
