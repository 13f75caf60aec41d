#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "render/ads/ad_boxes.h"
#include "render/ui/widget_layout.h"

namespace render {

// Where the mouse and the fingers go. A pointer that goes down on a button presses it when it
// comes up over the same button (through Button::Press, as any player's press); one that goes
// down on a slider drags it; one on an ad banner taps the ad. Anywhere else it is a touch on the
// screen, for the touch controls: the mouse is one finger, each real finger another. Panels
// placed by the automatic layout stop pointers from reaching what lies behind them.
//
// Targets are those of the last frame drawn; positions are in layout units (y up).
class PointerRouter {
 public:
  using AdClick = std::function<void(const AdBox&)>;

  explicit PointerRouter(engine::InputState& input, AdClick clickAd = {})
      : input_(input), clickAd_(std::move(clickAd)) {}

  void SetTargets(std::vector<UiElement> elements, std::vector<AdBox> ads);

  void Down(int finger, engine::Vector2 at);
  void Move(int finger, engine::Vector2 at);
  void Up(int finger, engine::Vector2 at);
  // Lets go of every pointer without pressing anything (the window lost focus).
  void Cancel();
  // The mouse moved without a button held.
  void Hover(engine::Vector2 at) { hover_ = at; }

  // For drawing: the control under the mouse, and the button held down.
  const engine::Component* hovered() const;
  const engine::Component* held() const;

 private:
  struct Target {
    enum class Kind { None, Blocked, Button, Slider, Ad } kind = Kind::None;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Slider> slider;
    engine::Rect rect;
    const AdBox* ad = nullptr;
  };
  Target TargetAt(engine::Vector2 at) const;
  static void DragSlider(engine::Slider& slider, const engine::Rect& rect, engine::Vector2 at);

  struct Pointer {
    Target::Kind kind = Target::Kind::None;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Slider> slider;
    engine::Rect rect;
    AdBox ad;
  };

  engine::InputState& input_;
  AdClick clickAd_;
  std::vector<UiElement> elements_;
  std::vector<AdBox> ads_;
  std::map<int, Pointer> pointers_;
  engine::Vector2 hover_{-1, -1};
};

}  // namespace render
