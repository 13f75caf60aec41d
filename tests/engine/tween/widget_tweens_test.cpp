/*
 * Tests the tweens for a widget's fill, alpha and typed text against an Image and a Text on one
 * object. Most tests step the engine part of the way, compare the widget with a value worked out
 * by hand, and then go on to the end. The typing tests also check that markup stays well formed,
 * and a coroutine shows that a routine can wait for typing to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

using engine::Ease;
using engine::Routine;
using engine::Tween;

namespace {

struct TweenWidgets : ::testing::Test {
  engine::Engine engine;  // 60 frames a second
  engine::GameObject& object = engine.CreateObject("Widget");
  engine::Image& image = object.AddComponent<engine::Image>();
  engine::Text& text = object.AddComponent<engine::Text>();
};

// The end is clamped before tweening, not just the fill drawn from it. For 200 the half-time value
// is 0.75 × 1 = 0.75; without clamping the end it would be 150, a full bar already.
TEST_F(TweenWidgets, FillAmountTweensTowardsTheClampedEnd) {
  struct Case {
    float from, end, atHalf, atEnd;
  };
  // Default ease OutQuad: three quarters of the way at half time.
  const Case cases[] = {
      {0.0f, 0.6f, 0.45f, 0.6f},
      {0.0f, 200.0f, 0.75f, 1.0f},  // a building's 200 health on a fill bar
      {1.0f, -0.5f, 0.25f, 0.0f},   // health below zero empties the bar
  };
  for (const Case& c : cases) {
    image.SetFillAmount(c.from);
    Tween tween = engine::FillTo(image, c.end, 0.5f);
    engine.StepFrames(15);
    EXPECT_NEAR(image.fillAmount(), c.atHalf, 1e-4f) << c.end;
    engine.StepFrames(15);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FLOAT_EQ(image.fillAmount(), c.atEnd) << c.end;
  }
}

TEST_F(TweenWidgets, FadePulseFadesToHalfAndBackThroughItsCompletion) {
  // The second fade is started by the completion of the first, so it begins at 0.5 alpha and half
  // a second in.
  engine::FadeTo(image, 0.5f, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
    engine::FadeTo(image, 1.0f, 0.5f).SetEase(Ease::Linear);
  });
  engine.AdvanceSeconds(0.25);
  EXPECT_NEAR(image.color.a, 0.75f, 1e-3f);
  engine.AdvanceSeconds(0.25);
  EXPECT_FLOAT_EQ(image.color.a, 0.5f);
  // Slightly more than the second fade's half second, so it has ended. Red is checked next because
  // a fade may change only alpha.
  engine.AdvanceSeconds(0.55);
  EXPECT_FLOAT_EQ(image.color.a, 1.0f);
  EXPECT_EQ(image.color.r, 1.0f);
}

TEST_F(TweenWidgets, TypingShowsTheRoundedEasedShareOfVisibleCharacters) {
  const std::string mission = "Smash <color=#ff0000>12</color> <b>buildings</b>!";
  const std::string visible = engine::StripRichText(mission);
  ASSERT_EQ(visible, "Smash 12 buildings!");
  // Old text must vanish from the first frame on: there the eased share is about 0.033 of 19
  // characters, which rounds to 1 and shows just "S".
  text.text = "Mission text";
  Tween typing = engine::TypeText(text, mission, 1.0f);
  size_t shownBefore = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    engine.Frame();
    const std::string shown = engine::StripRichText(text.text);
    const float t = static_cast<float>(frame) / 60.0f;
    // Half way, at frame 30, this is 19 × 0.75 = 14.25, rounded to 14: "Smash 12 build". Tags
    // don't count towards the 19.
    const auto expected =
        static_cast<size_t>(std::lround(visible.size() * engine::Evaluate(Ease::OutQuad, t)));
    ASSERT_EQ(shown, visible.substr(0, expected)) << "frame " << frame;
    ASSERT_GE(shown.size(), shownBefore);
    shownBefore = shown.size();
  }
  EXPECT_EQ(text.text, mission);
  EXPECT_TRUE(typing.IsComplete());
}

// At 30 frames three visible characters are due, so the text ends inside the bold part and a
// closing tag is added that typing has not reached yet.
TEST_F(TweenWidgets, TypingKeepsMarkupWholeAndClosesWhatIsOpen) {
  struct Case {
    int frames;
    bool richText;
    const char* shown;
  };
  // "ab<b>cd</b>e": five visible characters, linear over 50 frames: one every 10 frames.
  const Case cases[] = {
      {10, true, "a"},
      {30, true, "ab<b>c</b>"},
      {40, true, "ab<b>cd</b>"},
      {50, true, "ab<b>cd</b>e"},
      // Without rich text the tags are typed like text: 12 characters, 4 shown at 20 of 60 frames.
      {20, false, "ab<b"},
  };
  for (const Case& c : cases) {
    text.text.clear();
    // 50/60 of a second makes exactly 50 frames for five visible characters; the plain case takes
    // 60 frames for 12.
    const float duration = c.richText ? 50 / 60.0f : 1.0f;
    Tween typing =
        engine::TypeText(text, "ab<b>cd</b>e", duration, c.richText).SetEase(Ease::Linear);
    engine.StepFrames(c.frames);
    EXPECT_EQ(text.text, c.shown) << c.frames;
    // Most cases stop midway, and a tween left running would go on writing to the text that the
    // next case uses.
    typing.Kill();
  }
}

struct Typer : engine::Behaviour {
  SB_COMPONENT(Typer, engine::Behaviour)
 public:
  // Must be set before Type is started, which dereferences it without a check.
  engine::Text* widget = nullptr;
  std::vector<std::string> marks;

  // The text is taken by value because the coroutine runs on long after the caller's temporary
  // string is gone.
  Routine Type(std::string instruction) {
    co_await engine::TypeText(*widget, instruction, 7).WaitForCompletion();
    marks.push_back(widget->text);
    co_await engine::WaitForSeconds{1};
    marks.push_back("hidden");
  }
};
SB_DEFINE_COMPONENT(Typer);

TEST_F(TweenWidgets, ARoutineWaitsForTheTypingToFinish) {
  Typer& typer = engine.CreateObject("Controller").AddComponent<Typer>();
  typer.widget = &text;
  typer.StartCoroutine(typer.Type("Destroy the <b>police station</b>"));
  engine.AdvanceSeconds(6.9);
  EXPECT_TRUE(typer.marks.empty());
  // At 7.1 seconds the typing is over but the one-second wait is not, so exactly one mark is
  // there; the second follows by 8.1.
  engine.AdvanceSeconds(0.2);
  EXPECT_EQ(typer.marks, std::vector<std::string>{"Destroy the <b>police station</b>"});
  engine.AdvanceSeconds(1.0);
  EXPECT_EQ(typer.marks.size(), 2u);
}

}  // namespace
