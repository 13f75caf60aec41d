/*
 * Drives pointer routing through real engine frames and checks which widgets hear about a finger.
 * A test places widgets that carry an image, feeds touches into the input state and runs a frame,
 * and recorders on the widgets note the enter, down, up and exit calls that result. Expectations
 * mostly compare the whole list, so order and missing calls count as much as content. The finger
 * helpers run a frame after the touch change, which means the lists can be compared as soon as
 * they return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/services.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using engine::Vector2;

// Writes down every pointer call it gets, as "down 0" (the call and the finger).
class PointerRecorder : public engine::Behaviour, public engine::PointerHandler {
  SB_COMPONENT(PointerRecorder, engine::Behaviour)
 public:
  std::vector<std::string> calls;
  void OnPointerDown(const engine::PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const engine::PointerEventData& e) override { Note("up", e); }
  void OnPointerEnter(const engine::PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(const engine::PointerEventData& e) override { Note("exit", e); }

 private:
  void Note(const char* what, const engine::PointerEventData& e) {
    calls.push_back(std::string(what) + " " + std::to_string(e.pointerId));
  }
};
SB_DEFINE_COMPONENT(PointerRecorder);

using Calls = std::vector<std::string>;

struct PointerInputTest : ::testing::Test {
  // The engine is declared last but is already built when this body runs, so its services are
  // installed before a test looks one up.
  PointerInputTest() { engine::InstallServices(engine); }

  // A widget of the given rectangle, pinned to the screen's lower-left corner.
  engine::GameObject& Widget(const char* name, engine::Rect rect,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& o = engine.CreateObject(name);
    if (parent) o.transform().SetParent(&parent->transform());
    auto& layout = o.AddComponent<engine::RectTransform>();
    // With anchors and pivot all at the lower-left corner, the position is the widget's own corner
    // and sizeDelta is its full size. Under a parent the offset counts from the parent's corner
    // instead of the screen's.
    layout.anchorMin = layout.anchorMax = {0, 0};
    layout.pivot = {0, 0};
    layout.anchoredPosition = {rect.x, rect.y};
    layout.sizeDelta = {rect.width, rect.height};
    o.AddComponent<engine::Image>();
    return o;
  }
  PointerRecorder& Recorded(engine::GameObject& o) { return o.AddComponent<PointerRecorder>(); }

  engine::InputState& input() { return engine.Service<engine::InputState>(); }
  void Down(int f, Vector2 at) {
    input().BeginTouch(f, at);
    engine.Frame();
  }
  void Move(int f, Vector2 at) {
    input().MoveTouch(f, at);
    engine.Frame();
  }
  void Up(int f) {
    input().EndTouch(f);
    engine.Frame();
  }

  engine::Engine engine;
};

TEST_F(PointerInputTest, UpGoesToTheWidgetPressedWhereverTheFingerLifts) {
  PointerRecorder& a = Recorded(Widget("A", {0, 0, 100, 100}));
  PointerRecorder& b = Recorded(Widget("B", {200, 0, 100, 100}));
  Down(0, {50, 50});
  EXPECT_EQ(a.calls, (Calls{"enter 0", "down 0"}));
  // Still inside A, so this move adds no call; the next one leaves A and lands in B, giving an
  // exit and an enter.
  Move(0, {60, 60});
  Move(0, {250, 50});
  Up(0);
  EXPECT_EQ(a.calls, (Calls{"enter 0", "down 0", "exit 0", "up 0"}));
  EXPECT_EQ(b.calls, (Calls{"enter 0", "exit 0"}));

  // A tap between two frames is a press and a release; a touch beside every widget reaches none.
  a.calls.clear();
  input().BeginTouch(1, {10, 10});
  input().EndTouch(1);
  engine.Frame();
  EXPECT_EQ(a.calls, (Calls{"enter 1", "down 1", "up 1", "exit 1"}));
  // x = 150 lies between A's right edge at 100 and B's left edge at 200, so both lists keep their
  // length.
  Down(2, {150, 50});
  Up(2);
  EXPECT_EQ(a.calls.size(), 4u);
  EXPECT_EQ(b.calls.size(), 2u);
}

TEST_F(PointerInputTest, HiddenDisabledAndCoveredWidgetsAreNotReached) {
  engine::GameObject& hidden = Widget("Hidden", {0, 0, 100, 100});
  PointerRecorder& hiddenCalls = Recorded(hidden);
  hidden.SetActive(false);
  engine::GameObject& off = Widget("Off", {200, 0, 100, 100});
  PointerRecorder& offCalls = Recorded(off);
  // The object and its image stay active here; just the handler is switched off.
  offCalls.SetEnabled(false);
  PointerRecorder& under = Recorded(Widget("Under", {400, 0, 100, 100}));
  Widget("Panel", {350, 0, 300, 300});  // drawn after, so on top; no handler of its own
  // The centres of Hidden, Off and Under. The last also lies in Panel, which spans x 350 to 650
  // and stops the finger although it handles nothing itself.
  for (Vector2 at : {Vector2{50, 50}, Vector2{250, 50}, Vector2{450, 50}}) {
    Down(0, at);
    Up(0);
  }
  EXPECT_TRUE(hiddenCalls.calls.empty());
  EXPECT_TRUE(offCalls.calls.empty());
  EXPECT_TRUE(under.calls.empty());
}

TEST_F(PointerInputTest, AChildWithoutAHandlerPassesTheFingerToItsParent) {
  engine::GameObject& button = Widget("Button", {0, 0, 200, 100});
  PointerRecorder& calls = Recorded(button);
  // Covers 10 to 60 on both axes, so the touch at (20, 20) lies in the label as well as in the
  // button.
  engine::GameObject& label = Widget("Label", {10, 10, 50, 50}, &button);
  label.AddComponent<engine::Text>();
  Down(0, {20, 20});
  Up(0);
  EXPECT_EQ(calls.calls, (Calls{"enter 0", "down 0", "up 0", "exit 0"}));
  EXPECT_EQ(engine.Service<engine::PointerInput>().HandlerAt({20, 20}), &button);
}

TEST_F(PointerInputTest, AWidgetHiddenWhileHeldGetsNoUp) {
  engine::GameObject& widget = Widget("W", {0, 0, 100, 100});
  PointerRecorder& calls = Recorded(widget);
  Down(0, {50, 50});
  // The finger lifts while the widget is inactive, and showing it again afterwards must not
  // deliver the missed up or exit late.
  widget.SetActive(false);
  Up(0);
  widget.SetActive(true);
  EXPECT_EQ(calls.calls, (Calls{"enter 0", "down 0"}));
  // The next finger is a fresh press.
  Down(0, {50, 50});
  // Two calls from the first press and two from this one.
  EXPECT_EQ(calls.calls.size(), 4u);
}

TEST_F(PointerInputTest, LayoutFollowsTheScreenTheFrontEndSets) {
  engine::GameObject& corner = engine.CreateObject("Corner");
  auto& layout = corner.AddComponent<engine::RectTransform>();
  layout.anchorMin = layout.anchorMax = {1, 1};
  layout.pivot = {1, 1};
  layout.sizeDelta = {100, 100};
  corner.AddComponent<engine::Image>();
  PointerRecorder& calls = Recorded(corner);
  auto& pointers = engine.Service<engine::PointerInput>();
  // The corner square is 100 wide and high, so this point is hit under the screen in force before
  // any SetScreen call.
  EXPECT_EQ(pointers.HandlerAt({1900, 1060}), &corner);
  // The square now covers x 700 to 800 and y 500 to 600: the old point misses it and (790, 590)
  // hits.
  pointers.SetScreen({0, 0, 800, 600});
  EXPECT_EQ(pointers.HandlerAt({1900, 1060}), nullptr);
  Down(0, {790, 590});
  EXPECT_EQ(calls.calls, (Calls{"enter 0", "down 0"}));
}

}  // namespace
