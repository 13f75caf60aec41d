/*
 * Checks the rich text helpers with tables of input and expected output: stripping markup,
 * counting visible characters, cutting a prefix and reading one tag. The last test looks at the
 * same markup through a Text component, with rich text on and off. The common rule is that a
 * bracketed piece counts as markup only when it is a complete, known tag in its proper form;
 * otherwise its characters are visible text.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace {

TEST(UiRichText, MarkupIsStrippedAndOtherAngleBracketsAreText) {
  struct Case {
    const char* text;
    const char* visible;
  };
  // A known name is not enough: <b=1> has a value where none belongs and <color> lacks the one it
  // needs, so both stay visible.
  const Case cases[] = {
      {"<b>Bold</b> and <i>italic</i>", "Bold and italic"},
      {"<color=#ff0000ff>Red</color> <size=40>big</size>", "Red big"},
      {"<material=2>m</material>", "m"},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
      {"<3 <unknown> <b=1> <color>", "<3 <unknown> <b=1> <color>"},
      {"open <b never closed", "open <b never closed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::StripRichText(c.text), c.visible) << c.text;
    // The byte count of the expected string serves as its character count because this table is
    // plain ASCII.
    EXPECT_EQ(engine::VisibleLength(c.text), std::string(c.visible).size()) << c.text;
  }
  // Three characters for the opening tag, two letters and four for the closing tag.
  EXPECT_EQ(engine::VisibleLength("<b>ab</b>", /*richText=*/false), 9u);
  EXPECT_EQ(engine::VisibleLength("Zürich"), 6u);  // characters, not bytes
}

TEST(UiRichText, PrefixesKeepTagsWholeAndCloseTheOpenOnes) {
  struct Case {
    const char* text;
    size_t count;
    const char* prefix;
  };
  // A count of 0 gives an empty string, not an empty tag pair, and a count beyond the end gives
  // the whole text. Tags still open at the cut are closed innermost first, as color before size.
  const Case cases[] = {
      {"<b>Hi</b> there", 0, ""},
      {"<b>Hi</b> there", 1, "<b>H</b>"},
      {"<b>Hi</b> there", 2, "<b>Hi</b>"},
      {"<b>Hi</b> there", 3, "<b>Hi</b> "},
      {"<size=30><color=#fff>ab</color>c</size>", 1, "<size=30><color=#fff>a</color></size>"},
      {"<size=30><color=#fff>ab</color>c</size>", 2, "<size=30><color=#fff>ab</color></size>"},
      {"a<b>b</b>", 9, "a<b>b</b>"},
      {"Zürich", 2, "Zü"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::VisiblePrefix(c.text, c.count), c.prefix) << c.text << " " << c.count;
  EXPECT_EQ(engine::VisiblePrefix("<b>Hi</b>", 2, /*richText=*/false), "<b");
}

TEST(UiRichText, TagsAreFoundWithTheirNamesAndValues) {
  struct Case {
    const char* text;
    size_t at;
    size_t length;
    bool closing;
    const char* name;
    const char* value;
  };
  // The length includes the brackets, so <color=#ff3030> is 15. Length 0 means no valid tag starts
  // exactly at the offset: in x<b> the tag at 1 is not searched for from 0.
  const Case cases[] = {
      {"<b>x</b>", 0, 3, false, "b", ""},
      {"<b>x</b>", 4, 4, true, "b", ""},
      {"a <color=#ff3030>red</color>", 2, 15, false, "color", "#ff3030"},
      {"<size=40>", 0, 9, false, "size", "40"},
      {"<color=>", 0, 0, false, "", ""},
      {"<bold>", 0, 0, false, "", ""},
      {"x<b>", 0, 0, false, "", ""},
  };
  for (const Case& c : cases) {
    const engine::MarkupTag tag = engine::MarkupTagAt(c.text, c.at);
    EXPECT_EQ(tag.length, c.length) << c.text;
    EXPECT_EQ(tag.closing, c.closing) << c.text;
    EXPECT_EQ(tag.name, c.name) << c.text;
    EXPECT_EQ(tag.value, c.value) << c.text;
  }
}

TEST(UiRichText, TextShowsItsMarkupOnlyWithoutRichText) {
  engine::Engine engine;
  auto& text = engine.CreateObject("Label").AddComponent<engine::Text>();
  text.text = "<b>LEVEL NO : 1</b>";
  EXPECT_EQ(text.VisibleText(), "LEVEL NO : 1");
  text.richText = false;
  EXPECT_EQ(text.VisibleText(), "<b>LEVEL NO : 1</b>");
}

}  // namespace
