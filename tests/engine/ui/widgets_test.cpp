/*
 * Tests the UI controls apart from pointer input: values are set, presses and drags are called
 * directly, and the outcome is read from the control and from whoever listens to its event. Events
 * are heard in two ways, through a wired call that names a method on the Listener component and
 * through a lambda added in code. Further tests compute layout rectangles, create widgets from the
 * type registry and follow a button through the loading of its scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

using engine::Value;

namespace {

// Receives wired control calls, as a menu controller would.
class Listener : public engine::Behaviour {
  SB_COMPONENT(Listener, engine::Behaviour)
 public:
  std::vector<float> volumes;
  int clicks = 0;
  // Wired calls find these methods by the name given as a string, so renaming one means changing
  // the matching Wire calls too.
  SB_METHOD(void, GameVolume)(float v) { volumes.push_back(v); }
  SB_METHOD(void, Click)() { ++clicks; }
};
SB_DEFINE_COMPONENT(Listener);

// With passValue left false the event's value is not handed on, which suits a method without
// parameters such as Click; GameVolume needs it true.
engine::PersistentCall Wire(Listener& target, const char* method, bool passValue = false) {
  engine::PersistentCall call;
  call.target = engine::Ref<engine::Object>(target);
  call.method = method;
  call.passValue = passValue;
  return call;
}

struct UiWidgets : ::testing::Test {
  engine::Engine engine;
  // The canvas is made from the engine and the listener from the canvas, so these members must
  // stay in this order.
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  Listener& listener = canvas.AddComponent<Listener>();
};

TEST_F(UiWidgets, FillAmountIsClampedOnEveryWriteAndRead) {
  engine::Image& image = canvas.AddComponent<engine::Image>();
  // NaN fails every ordered comparison, so a clamp made of comparisons can let it through; the
  // last case demands 0 for it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::pair<float, float>> cases = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f},
                                                      {1.0f, 1.0f},  {1.7f, 1.0f}, {nan, 0.0f}};
  for (auto [written, read] : cases) {
    image.SetFillAmount(written);
    EXPECT_EQ(image.fillAmount(), read) << written;
  }
  // A value written through the field list (a scene file) reads clamped too.
  engine::FieldCollector fields;
  image.Fields(fields);
  // Writing through the field pointer goes around SetFillAmount, so the clamp on reading has to
  // catch the 3. The last case above left the amount reading 0, so a result of 1 can only come
  // from this write.
  for (auto& [name, field] : fields.fields)
    if (name == "fillAmount") *std::get<float*>(field.target) = 3.0f;
  EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(UiWidgets, SliderKeepsItsValueInRangeAndReportsChanges) {
  engine::Slider& slider = canvas.AddComponent<engine::Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.onValueChanged.calls.push_back(Wire(listener, "GameVolume", /*passValue=*/true));
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](const Value& v) { heard.push_back(std::get<float>(v)); });

  slider.SetValue(15);  // clamped to 10
  slider.SetValue(10);  // no change, no report
  slider.SetValue(-2);  // clamped to 0
  // Moves the value from 0 to 4 unheard. The following 2.5 differs from 4 and is reported, which
  // leaves three reports: 10, 0 and 2.5.
  slider.SetValueWithoutNotify(4);
  slider.SetValue(2.5f);
  EXPECT_EQ(listener.volumes, (std::vector<float>{10, 0, 2.5f}));
  EXPECT_EQ(heard, listener.volumes);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);

  slider.wholeNumbers = true;
  slider.SetValue(6.6f);
  EXPECT_EQ(slider.value(), 7.0f);
  EXPECT_TRUE(engine.log().Lines().empty());
}

struct PressCase {
  // The first three are the state given to the controls; the last is whether they should respond
  // to it.
  bool interactable, enabled, active, answers;
};

TEST_F(UiWidgets, ControlsAnswerOnlyWhenInteractableEnabledAndActive) {
  // The first row has everything on and the others switch off one condition apiece, so a failing
  // row points at the condition that was ignored.
  const PressCase cases[] = {{true, true, true, true},
                             {false, true, true, false},
                             {true, false, true, false},
                             {true, true, false, false}};
  for (const PressCase& c : cases) {
    engine::GameObject& object = engine.CreateObject("Control");
    auto& button = object.AddComponent<engine::Button>();
    auto& slider = object.AddComponent<engine::Slider>();
    button.onClick.calls.push_back(Wire(listener, "Click"));
    int heard = 0;
    button.onClick.AddListener([&](const Value&) { ++heard; });
    button.interactable = slider.interactable = c.interactable;
    button.SetEnabled(c.enabled);
    slider.SetEnabled(c.enabled);
    object.SetActive(c.active);

    // The listener is shared by all rows and its count keeps growing, so the difference is
    // checked. It sits on the canvas, which stays active when the control's object does not.
    const int before = listener.clicks;
    EXPECT_EQ(button.Press(), c.answers);
    EXPECT_EQ(listener.clicks - before, c.answers ? 1 : 0);
    EXPECT_EQ(heard, c.answers ? 1 : 0);
    EXPECT_EQ(slider.Drag(0.5f), c.answers);
    // A refused drag must leave the value where it started, at 0.
    EXPECT_EQ(slider.value(), c.answers ? 0.5f : 0.0f);
    // Code may always set the value.
    slider.SetValue(0.75f);
    EXPECT_EQ(slider.value(), 0.75f);
  }
}

TEST_F(UiWidgets, PressIsCallableByNameForTheConsole) {
  auto& button = canvas.AddComponent<engine::Button>();
  button.onClick.calls.push_back(Wire(listener, "Click"));
  // The result comes back as a variant, and std::get throws if it holds anything but a bool.
  EXPECT_EQ(std::get<bool>(button.CallMethod("Press")), true);
  EXPECT_EQ(listener.clicks, 1);
}

TEST_F(UiWidgets, LayoutPlacesRectanglesInsideTheirParents) {
  const engine::Rect screen{0, 0, 800, 600};
  engine::GameObject& panel = engine.CreateObject("Panel");
  auto& panelRect = panel.AddComponent<engine::RectTransform>();
  panelRect.anchorMin = {0, 0};
  panelRect.anchorMax = {1, 1};
  panelRect.sizeDelta = {-100, -100};                          // stretched, 50 in from each edge
  engine::GameObject& holder = engine.CreateObject("Holder");  // no layout of its own
  holder.transform().SetParent(&panel.transform());
  engine::GameObject& bar = engine.CreateObject("Bar");
  bar.transform().SetParent(&holder.transform());
  auto& barRect = bar.AddComponent<engine::RectTransform>();
  barRect.anchorMin = barRect.anchorMax = {0.5f, 1};  // top centre
  barRect.pivot = {0.5f, 1};
  barRect.anchoredPosition = {0, -10};
  barRect.sizeDelta = {200, 20};

  // Stretched anchors make sizeDelta a change to the parent's size: 800 - 100 = 700 and 600 - 100
  // = 500.
  EXPECT_EQ(engine::ScreenRect(panel, screen), (engine::Rect{50, 50, 700, 500}));
  // An object without a layout passes on its parent's rectangle, so the bar below it is still
  // placed within the panel.
  EXPECT_EQ(engine::ScreenRect(holder, screen), (engine::Rect{50, 50, 700, 500}));
  // The anchor is the panel's top centre, (50 + 350, 50 + 500) = (400, 550). The offset lowers it
  // to 540, and the pivot at the bar's own top centre puts its corner at (400 - 100, 540 - 20).
  EXPECT_EQ(engine::ScreenRect(bar, screen), (engine::Rect{300, 520, 200, 20}));
}

TEST_F(UiWidgets, WidgetsAreCreatableByName) {
  engine::TypeRegistry types;
  engine::RegisterUiTypes(types);
  for (const char* name : {"RectTransform", "Image", "RawImage", "Text", "Slider", "Button"}) {
    const engine::TypeInfo* type = types.Find(name);
    // A fatal check, because the pointer is dereferenced on the next line.
    ASSERT_NE(type, nullptr) << name;
    EXPECT_NE(canvas.AddComponent(*type), nullptr) << name;
  }
}

}  // namespace

// A scene comes in at the end of a frame and its behaviours start in the next: a press in
// between would reach behaviours that have not set up, so the scene's controls answer from its
// first frame on.
TEST(UiScenes, ControlsOfAnArrivingSceneAnswerFromItsFirstFrame) {
  engine::Engine engine;
  int presses = 0;
  engine.scenes().AddToBuild("Level", [&presses](engine::Scene& s) {
    s.CreateObject("Skip").AddComponent<engine::Button>().onClick.AddListener(
        [&presses](const engine::Value&) { ++presses; });
  });
  engine.scenes().LoadScene("Level");
  // Brings the scene in at its end, so the button can be found but has not started yet.
  engine.Frame();
  auto* skip = engine.Find("Skip")->GetComponent<engine::Button>();
  EXPECT_FALSE(skip->Press());
  engine.Frame();
  EXPECT_TRUE(skip->Press());
  // The refused press was dropped, not kept for later, so just the second one counts.
  EXPECT_EQ(presses, 1);
}
