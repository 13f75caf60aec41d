// Mouse and fingers on the window: buttons press as a player presses them, sliders drag, panels
// hold what is behind them, and everything else is a touch for the touch controls.
#include "render/input/pointer_router.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vector2;
using render::UiElement;

// Drives a PointerRouter with layout points and watches where each pointer ends up: a click count,
// a slider value, a list of ad ids or a touch in InputState. The fixture makes one button and one
// slider, and Targets hands them to the router, so each test calls it before sending pointers.
// Extra elements are appended after these two and lie over them; ads lie over the widgets.
class PointerRouting : public ::testing::Test {
 protected:
  PointerRouting() {
    auto& o = engine.CreateObject("Play");
    button = &o.AddComponent<engine::Button>();
    button->onClick.AddListener([this](const engine::Value&) { ++clicks; });
    slider = &engine.CreateObject("Volume").AddComponent<engine::Slider>();
    slider->minValue = 0;
    slider->maxValue = 2;
  }

  UiElement Element(UiElement::Kind kind, Rect rect, engine::Component* widget) {
    UiElement e;
    e.kind = kind;
    e.rect = rect;
    e.widget = engine::Ref<engine::Component>(widget);
    return e;
  }
  void Targets(std::vector<UiElement> extra = {}, std::vector<render::AdBox> ads = {}) {
    // Rects are x, y, width and height: the button spans x 100 to 300 and y 100 to 160, the
    // slider's track x 100 to 500.
    std::vector<UiElement> elements{Element(UiElement::Kind::Button, {100, 100, 200, 60}, button),
                                    Element(UiElement::Kind::Slider, {100, 300, 400, 40}, slider)};
    elements.insert(elements.end(), extra.begin(), extra.end());
    router.SetTargets(std::move(elements), std::move(ads));
  }

  // Members are initialised in the order declared: input comes from engine and router takes input,
  // so this order must stay. The constructor's body runs after them all and fills in button and
  // slider.
  engine::Engine engine;
  engine::InputState& input = engine.Service<engine::InputState>();
  std::vector<uint64_t> adClicks;
  render::PointerRouter router{input,
                               [this](const render::AdBox& ad) { adClicks.push_back(ad.id); }};
  engine::Button* button = nullptr;
  engine::Slider* slider = nullptr;
  int clicks = 0;
};

TEST_F(PointerRouting, AButtonIsPressedWhenThePointerComesUpOverIt) {
  Targets();
  router.Down(0, {150, 120});
  EXPECT_EQ(router.held(), button);
  EXPECT_EQ(clicks, 0);
  // The release need not be where the press began; (160, 130) is still inside the button.
  router.Up(0, {160, 130});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(router.held(), nullptr);
  // Dragged off before letting go: no press.
  router.Down(0, {150, 120});
  router.Move(0, {600, 600});
  router.Up(0, {600, 600});
  EXPECT_EQ(clicks, 1);
  // A button that does not answer is not pressed, as for any player.
  button->SetInteractable(false);
  router.Down(0, {150, 120});
  router.Up(0, {150, 120});
  EXPECT_EQ(clicks, 1);
  // Neither the abandoned press nor the one on the disabled button may turn into a touch.
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(PointerRouting, APanelHoldsWhatLiesBehindIt) {
  // The panel covers the button and has no widget of its own, so the pointer is swallowed: no
  // click and no touch.
  Targets({Element(UiElement::Kind::Panel, {0, 0, 800, 800}, nullptr)});
  router.Down(0, {150, 120});
  router.Up(0, {150, 120});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(PointerRouting, ASliderFollowsThePointerAcrossItsTrack) {
  Targets();
  // (200 - 100) / 400 is a quarter of the track, and a quarter of the range 0 to 2 is 0.5.
  router.Down(1, {200, 320});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // Once held, the slider follows x even with the pointer far off its track in y: (500 - 100) /
  // 400 = 1 gives the maximum.
  router.Move(1, {500, 900});  // past the end: the top of the range
  EXPECT_FLOAT_EQ(slider->value(), 2.0f);
  router.Up(1, {500, 900});
  router.Move(1, {100, 320});  // let go: no longer dragged
  EXPECT_FLOAT_EQ(slider->value(), 2.0f);
}

TEST_F(PointerRouting, ElsewhereAPointerIsATouchOfItsOwnFinger) {
  Targets();
  router.Down(0, {1000, 200});
  router.Down(3, {1200, 500});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(1).fingerId, 3);
  EXPECT_EQ(input.GetTouch(1).position, (Vector2{1200, 500}));
  router.Move(0, {1050, 260});
  EXPECT_EQ(input.GetTouch(0).position, (Vector2{1050, 260}));
  router.Up(0, {1050, 260});
  // No engine frame runs in this test, so the lifted finger stays listed as Ended and finger 3
  // keeps index 1.
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
  // Losing the window lets go of the rest.
  router.Cancel();
  EXPECT_EQ(input.GetTouch(1).phase, engine::TouchPhase::Canceled);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRouting, AdsLieOverTheWidgetsAndTapsGoToTheirNetwork) {
  render::AdBox banner;
  banner.id = 7;
  banner.rect = {0, 0, 900, 150};
  Targets({}, {banner});
  router.Down(0, {150, 120});
  router.Up(0, {150, 120});
  EXPECT_EQ(clicks, 0);
  // The banner spans y 0 to 150 and so covers the tapped point of the button; the tap is reported
  // once, by the ad's id.
  EXPECT_EQ(adClicks, std::vector<uint64_t>{7});
}

TEST_F(PointerRouting, TheHoveredControlIsTheOneUnderTheMouse) {
  Targets();
  router.Hover({150, 120});
  EXPECT_EQ(router.hovered(), button);
  router.Hover({150, 310});
  EXPECT_EQ(router.hovered(), slider);
  router.Hover({5, 5});
  EXPECT_EQ(router.hovered(), nullptr);
}

}  // namespace
