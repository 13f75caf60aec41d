// Rich text as the window draws it: the runs show exactly what a reader sees, styled by the
// markup; lines wrap and align.
#include "render/ui/text_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

namespace {

using render::TextRun;
using render::TextStyle;

const TextStyle kBase{{1, 1, 1, 1}, 20};

std::string Joined(const std::vector<TextRun>& runs) {
  std::string text;
  for (const TextRun& r : runs)
    text += r.text;
  return text;
}

TEST(RenderRichText, RunsShowWhatTheEngineSaysAReaderSees) {
  const char* texts[] = {
      "Smash the <color=#ff3030>3 police stations</color> marked in red.",
      "<b>Bold</b> and <i>italic</i>, <size=40>big</size> <material=2>m</material>",
      "1 < 2 and 3 > 2, <unknown> <b=1> <color>",
      "</b>stray close and <b>never closed",
      "<b><i>nested</i></b>",
      "",
  };
  for (const char* text : texts) {
    EXPECT_EQ(Joined(render::SplitRuns(text, true, kBase)), engine::StripRichText(text)) << text;
    EXPECT_EQ(Joined(render::SplitRuns(text, false, kBase)), text) << text;
  }
}

TEST(RenderRichText, MarkupSetsTheStyleOfItsText) {
  const auto runs =
      render::SplitRuns("a<b>b<color=red>c</b>d</color><size=50%>e</size><size=30>f", true, kBase);
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0].style, kBase);
  EXPECT_TRUE(runs[1].style.bold);
  EXPECT_EQ(runs[1].style.color, kBase.color);
  // Closing <b> inside <color> ends the bold only.
  EXPECT_TRUE(runs[2].style.bold);
  EXPECT_EQ(runs[2].style.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(runs[3].style.bold);
  EXPECT_EQ(runs[3].style.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(runs[4].style.size, 10);
  EXPECT_FLOAT_EQ(runs[5].style.size, 30);
  EXPECT_EQ(runs[5].text, "f");
}

TEST(RenderRichText, ColoursAsMarkupWritesThem) {
  struct Case {
    const char* value;
    std::optional<engine::Color> color;
  };
  const Case cases[] = {
      {"#ff3030", engine::Color{1, 48.0f / 255, 48.0f / 255, 1}},
      {"#FF000080", engine::Color{1, 0, 0, 128.0f / 255}},
      {"#0f0", engine::Color{0, 1, 0, 1}},
      {"#00f8", engine::Color{0, 0, 1, 136.0f / 255}},
      {"yellow", engine::Color{1, 1, 0, 1}},
      {"\"white\"", engine::Color{1, 1, 1, 1}},
      {"#12345", std::nullopt},
      {"#gg0000", std::nullopt},
      {"rouge", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto color = render::ParseMarkupColor(c.value);
    ASSERT_EQ(color.has_value(), c.color.has_value()) << c.value;
    if (!color) continue;
    EXPECT_NEAR(color->r, c.color->r, 1e-4f) << c.value;
    EXPECT_NEAR(color->g, c.color->g, 1e-4f) << c.value;
    EXPECT_NEAR(color->b, c.color->b, 1e-4f) << c.value;
    EXPECT_NEAR(color->a, c.color->a, 1e-4f) << c.value;
  }
}

// Every character is half its size wide.
float HalfWide(std::string_view text, const TextStyle& style) {
  return static_cast<float>(text.size()) * style.size * 0.5f;
}

TEST(RenderTextLayout, LinesBreakBetweenWordsAndAtLineEnds) {
  // 10 units a character: "aaa bbb " would be 80 wide, so "ccc" goes to the next line.
  const auto runs = render::SplitRuns("aaa bbb ccc\ndd", false, kBase);
  const render::TextBlock block =
      render::LayOutText(runs, 75, engine::TextAnchor::UpperLeft, HalfWide);
  ASSERT_EQ(block.runs.size(), 3u);
  EXPECT_EQ(block.runs[0].text, "aaa bbb ");
  EXPECT_EQ(block.runs[1].text, "ccc");
  EXPECT_EQ(block.runs[2].text, "dd");
  EXPECT_FLOAT_EQ(block.runs[1].x, 0);
  EXPECT_GT(block.runs[1].y, block.runs[0].y);
  EXPECT_GT(block.runs[2].y, block.runs[1].y);
  // The trailing space does not count towards a line's width.
  EXPECT_FLOAT_EQ(block.width, 70);
  EXPECT_FLOAT_EQ(block.height, 3 * 20 * 1.2f);
  // A word wider than the line stays whole on a line of its own.
  const auto longWord = render::LayOutText(render::SplitRuns("abcdefghij x", false, kBase), 30,
                                           engine::TextAnchor::UpperLeft, HalfWide);
  ASSERT_EQ(longWord.runs.size(), 2u);
  EXPECT_EQ(longWord.runs[0].text, "abcdefghij ");
}

TEST(RenderTextLayout, AlignmentPlacesEachLineInTheWidth) {
  struct Case {
    engine::TextAnchor anchor;
    float firstX, secondX;
  };
  // Lines "aaaa" (40) and "bb" (20) in a width of 100.
  const Case cases[] = {
      {engine::TextAnchor::UpperLeft, 0, 0},
      {engine::TextAnchor::MiddleCenter, 30, 40},
      {engine::TextAnchor::LowerRight, 60, 80},
  };
  for (const Case& c : cases) {
    const auto block =
        render::LayOutText(render::SplitRuns("aaaa\nbb", false, kBase), 100, c.anchor, HalfWide);
    ASSERT_EQ(block.runs.size(), 2u);
    EXPECT_FLOAT_EQ(block.runs[0].x, c.firstX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(block.runs[1].x, c.secondX) << static_cast<int>(c.anchor);
  }
  // Without a width, lines align within the widest one.
  const auto free = render::LayOutText(render::SplitRuns("aaaa\nbb", false, kBase), 0,
                                       engine::TextAnchor::UpperRight, HalfWide);
  EXPECT_FLOAT_EQ(free.runs[1].x, 20);
}

TEST(RenderTextLayout, StylesSideBySideShareALine) {
  const auto runs = render::SplitRuns("LEVEL <size=40><b>1</b></size>", true, kBase);
  const auto block = render::LayOutText(runs, 0, engine::TextAnchor::UpperLeft, HalfWide);
  ASSERT_EQ(block.runs.size(), 2u);
  EXPECT_FLOAT_EQ(block.runs[1].x, 60);  // "LEVEL " is six characters of 10
  EXPECT_TRUE(block.runs[1].style.bold);
  // The line is as tall as its largest text; the small text sits lower in it.
  EXPECT_FLOAT_EQ(block.height, 40 * 1.2f);
  EXPECT_GT(block.runs[0].y, block.runs[1].y);
}

}  // namespace
