/*
 * Turns text with markup into styled runs and places them on lines. SplitRuns cuts the text at its
 * tags and gives each stretch the style of the tags open there; LayOutText takes such runs, breaks
 * them into words, fills lines using the caller's measuring function and then shifts each line to
 * suit the anchor. The words in between are views into the runs, which must therefore stay
 * unchanged during layout.
 */
#include "render/ui/text_layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/ui/rich_text.h"

namespace render {

namespace {

struct NamedColor {
  std::string_view name;
  // Packed as 0xRRGGBB; named colours carry no alpha and come out opaque.
  uint32_t rgb;
};

// The colour names rich text accepts.
constexpr std::array<NamedColor, 22> kColorNames{
    {{"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
     {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
     {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
     {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
     {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
     {"white", 0xffffff},  {"yellow", 0xffff00}}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The whole text must be a number: "12" parses, while "12px", " 12" and an empty text give
// nothing.
std::optional<float> ParseNumber(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

struct OpenTag {
  std::string_view name;
  std::string_view value;
};

// Starts from the base each time and applies the open tags from the outermost in, so inner tags
// win. Percentages build on the size reached so far: from a base of 20, 150% gives 30 and a 50%
// inside it gives 15. Unknown names and values that do not parse leave the style as it was.
TextStyle StyleOf(const TextStyle& base, const std::vector<OpenTag>& open) {
  TextStyle style = base;
  for (const OpenTag& tag : open) {
    if (tag.name == "b") {
      style.bold = true;
    } else if (tag.name == "i") {
      style.italic = true;
    } else if (tag.name == "color") {
      if (auto color = ParseMarkupColor(tag.value)) style.color = *color;
    } else if (tag.name == "size") {
      std::string_view value = tag.value;
      const bool percent = !value.empty() && value.back() == '%';
      if (percent) value.remove_suffix(1);
      if (auto size = ParseNumber(value); size && *size > 0)
        style.size = percent ? style.size * *size / 100 : *size;
    }
  }
  return style;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  // Joining equal neighbours means tags with no effect do not split text: "a<b></b>b" becomes the
  // single run "ab".
  if (!runs.empty() && runs.back().style == style)
    runs.back().text.append(text);
  else
    runs.push_back({std::string(text), style});
}

}  // namespace

std::optional<engine::Color> ParseMarkupColor(std::string_view value) {
  // The length check keeps a lone quote from being taken as both the opening and the closing one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    std::vector<int> digits;
    for (char c : hex) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      digits.push_back(d);
    }
    // Alpha stays 1 when only three channels are given.
    std::array<float, 4> channels{1, 1, 1, 1};
    if (digits.size() == 3 || digits.size() == 4) {
      // Times 17 doubles a hex digit: 8 becomes 136, which is 0x88, and f becomes 255.
      for (size_t i = 0; i < digits.size(); ++i)
        channels[i] = static_cast<float>(digits[i] * 17) / 255;
    } else if (digits.size() == 6 || digits.size() == 8) {
      // Two digits per channel: "#ff8000" reads 255, 128 and 0, giving 1, about 0.5 and 0.
      for (size_t i = 0; i < digits.size() / 2; ++i)
        channels[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255;
    } else {
      return std::nullopt;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
  }
  // Names match exactly, in lower case only. "orange", 0xffa500, gives 1, 165/255 and 0.
  for (const NamedColor& named : kColorNames)
    if (named.name == value)
      return engine::Color{static_cast<float>((named.rgb >> 16) & 0xff) / 255,
                           static_cast<float>((named.rgb >> 8) & 0xff) / 255,
                           static_cast<float>(named.rgb & 0xff) / 255, 1};
  return std::nullopt;
}

// For "a<b>b</b>c" the result is "a" in the base style, "b" in bold and "c" in the base style
// again. Without richText the tags stay in the text as ordinary characters.
std::vector<TextRun> SplitRuns(std::string_view text, bool richText, const TextStyle& base) {
  std::vector<TextRun> runs;
  if (!richText) {
    Append(runs, text, base);
    return runs;
  }
  std::vector<OpenTag> open;
  TextStyle style = base;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    const engine::MarkupTag tag = engine::MarkupTagAt(text, i);
    // A character that begins no tag stays part of the current stretch, since `start` does not
    // move.
    if (!tag.length) {
      ++i;
      continue;
    }
    Append(runs, text.substr(start, i - start), style);
    if (!tag.closing) {
      open.push_back({tag.name, tag.value});
    } else {
      // Closes the latest open tag of that name even if others were opened after it: in
      // "<b><i>x</b>y" the y is still italic. A closing tag with no partner vanishes from the text
      // and changes nothing.
      for (size_t k = open.size(); k-- > 0;) {
        if (open[k].name != tag.name) continue;
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
    }
    style = StyleOf(base, open);
    i += tag.length;
    start = i;
  }
  Append(runs, text.substr(start), style);
  return runs;
}

namespace {

// A word with the spaces after it, or a line end.
struct Piece {
  // Text and style both point into the runs given to Pieces and die with them.
  std::string_view text;
  const TextStyle* style;
  bool lineEnd = false;
};

// "ab  cd\ne" gives "ab  ", "cd", a line end and "e". The end of a run also ends a piece, so a
// word whose style changes midway is two pieces, and a line may wrap between them.
std::vector<Piece> Pieces(const std::vector<TextRun>& runs) {
  std::vector<Piece> pieces;
  for (const TextRun& run : runs) {
    const std::string_view text = run.text;
    size_t start = 0;
    // Goes one step past the last character so that the final word is flushed by the same branch.
    for (size_t i = 0; i <= text.size(); ++i) {
      const bool end = i == text.size();
      if (!end && text[i] == '\n') {
        if (i > start) pieces.push_back({text.substr(start, i - start), &run.style});
        pieces.push_back({{}, &run.style, true});
        start = i + 1;
      } else if (end || (text[i] == ' ' && i + 1 < text.size() && text[i + 1] != ' ')) {
        const size_t stop = end ? i : i + 1;
        if (stop > start) pieces.push_back({text.substr(start, stop - start), &run.style});
        start = stop;
      }
    }
  }
  return pieces;
}

std::string_view TrimTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

}  // namespace

// A wrapWidth of 0 or less turns wrapping off, leaving only the text's own line ends. Lines start
// at y = 0 whatever the anchor's row is.
TextBlock LayOutText(const std::vector<TextRun>& runs, float wrapWidth, engine::TextAnchor anchor,
                     const MeasureText& measure) {
  struct Line {
    std::vector<PlacedRun> runs;
    float width = 0;  // without the spaces at its end
    float size = 0;   // of its largest text
  };
  // Starts with one line, so even empty text has a line's height: 14 * 1.2 = 16.8.
  std::vector<Line> lines(1);
  float x = 0;
  const float baseSize = runs.empty() ? 14 : runs.front().style.size;
  for (const Piece& piece : Pieces(runs)) {
    if (piece.lineEnd) {
      // An empty line takes its height from the style its line end is written in.
      if (lines.back().size == 0) lines.back().size = piece.style->size;
      lines.emplace_back();
      x = 0;
      continue;
    }
    const float visible = measure(TrimTrailingSpaces(piece.text), *piece.style);
    // Spaces at the end of a word may hang over the edge: at width 100, a word of 40 at x = 60
    // still fits with a space behind it. The test on x keeps a word wider than the wrap width from
    // leaving an empty line before it.
    if (wrapWidth > 0 && x > 0 && x + visible > wrapWidth) {
      lines.emplace_back();
      x = 0;
    }
    Line& line = lines.back();
    const float width = measure(piece.text, *piece.style);
    // Extends the last run when the piece continues it. The positions are compared exactly, so if
    // rounding sets the two sums apart the piece simply starts its own run at x.
    if (!line.runs.empty() && line.runs.back().style == *piece.style &&
        line.runs.back().x + line.runs.back().width == x) {
      line.runs.back().text.append(piece.text);
      line.runs.back().width += width;
    } else {
      line.runs.push_back({std::string(piece.text), *piece.style, x, 0, width});
    }
    line.width = x + visible;
    line.size = std::max(line.size, piece.style->size);
    x += width;
  }

  TextBlock block;
  for (const Line& line : lines)
    block.width = std::max(block.width, line.width);
  // Wrapped text aligns within the full wrap width, other text within its widest line.
  const float span = wrapWidth > 0 ? wrapWidth : block.width;
  // Relies on the anchors being numbered in rows of three, each from left to right.
  const int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
  float y = 0;
  for (Line& line : lines) {
    const float size = line.size > 0 ? line.size : baseSize;
    // With a span of 200 and a line of 120, centred text moves by 40 and right-aligned text by 80.
    // A line wider than the span moves left instead.
    const float shift = column == 0 ? 0 : (span - line.width) * (column == 1 ? 0.5f : 1.0f);
    // In a line of size 20, a run of size 20 starts 2 below the line's top and a run of size 10
    // starts 9 + 2 = 11 below it.
    for (PlacedRun& run : line.runs) {
      run.x += shift;
      // Smaller text in a line sits on the line's bottom.
      run.y = y + (size - run.style.size) * 0.9f + size * 0.1f;
      block.runs.push_back(std::move(run));
    }
    y += size * 1.2f;
  }
  block.height = y;
  return block;
}

}  // namespace render
