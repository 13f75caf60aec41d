#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/text.h"

namespace render {

struct TextStyle {
  engine::Color color;
  float size = 14;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style.
struct TextRun {
  std::string text;
  TextStyle style;
};

// A text cut into runs of one style. With rich text, the markup the engine knows (see
// engine/ui/rich_text.h) sets the style and is not shown: <b> bold, <i> italic, <color=...>
// (#RGB, #RGBA, #RRGGBB, #RRGGBBAA or a colour name), <size=N> or <size=N%>; <material=...>
// changes nothing. A closing tag ends the latest open tag of its name; stray ones are dropped.
std::vector<TextRun> SplitRuns(std::string_view text, bool richText, const TextStyle& base);

// A colour as markup writes it; nothing for a value it does not know.
std::optional<engine::Color> ParseMarkupColor(std::string_view value);

// A run placed in its block: x and y of its top-left corner from the block's top-left, y down.
struct PlacedRun {
  std::string text;
  TextStyle style;
  float x = 0, y = 0, width = 0;
};

struct TextBlock {
  std::vector<PlacedRun> runs;
  float width = 0, height = 0;
};

// The width of a piece of text in a style, in the block's units.
using MeasureText = std::function<float(std::string_view text, const TextStyle& style)>;

// Lays the runs out in lines: breaks at line ends, and between words where a line would be wider
// than `wrapWidth` (0: no wrapping). Lines are aligned left, centred or right as the anchor says,
// within `wrapWidth` when wrapping, else within the widest line. A line is 1.2 times as tall as
// its largest text.
TextBlock LayOutText(const std::vector<TextRun>& runs, float wrapWidth, engine::TextAnchor anchor,
                     const MeasureText& measure);

}  // namespace render
