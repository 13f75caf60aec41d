#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render/ads/ad_boxes.h"
#include "render/ui/widget_layout.h"

namespace render {

// How a laid-out frame maps to the window: pixels per layout unit and the window's height in
// pixels (layout units have y up, pixels y down).
struct ReportScale {
  float pixelsPerUnit = 1;
  float heightPixels = 1080;
};

// The size a text takes, in layout units, as it is drawn in a box of that width.
using MeasureDrawnText = std::function<engine::Vector2(const UiElement& text, float width)>;

// The widgets and ads of one frame as a JSON array, in drawing order (ads last, over the
// widgets): each an object with "path" (the widget's object path, "ad:" and the placement for an
// ad), "kind", "answers" (whether a pointer on it does something now), "rect" [x, y, width,
// height] in window pixels from the top left and, for a text or a captioned button, "needs"
// [width, height] that its text takes. The touch rig gives its stick and each of its buttons.
std::string LayoutReport(const std::vector<UiElement>& elements, const std::vector<AdBox>& ads,
                         const ReportScale& scale, const MeasureDrawnText& measure);

}  // namespace render
