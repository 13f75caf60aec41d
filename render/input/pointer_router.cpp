/*
 * Each pointer is bound at Down to what lies under it and keeps that binding until Up or Cancel,
 * wherever it moves meanwhile. Down copies what it needs out of the target, so SetTargets may
 * replace the lists in the middle of a press. Pointers that hit no control go to the input state
 * as touches, and each touch begun there is later ended or cancelled.
 */
#include "render/input/pointer_router.h"

#include <algorithm>

namespace render {

void PointerRouter::SetTargets(std::vector<UiElement> elements, std::vector<AdBox> ads) {
  elements_ = std::move(elements);
  ads_ = std::move(ads);
}

// Ads are tried before the widgets, and both lists from the back, so that what was drawn last is
// hit first.
PointerRouter::Target PointerRouter::TargetAt(engine::Vector2 at) const {
  Target target;
  for (auto ad = ads_.rbegin(); ad != ads_.rend(); ++ad) {
    if (!ad->rect.Contains(at)) continue;
    target.kind = Target::Kind::Ad;
    target.rect = ad->rect;
    // Points into ads_, so it holds only until the next SetTargets; Down stores a copy of the box.
    target.ad = &*ad;
    return target;
  }
  for (auto e = elements_.rbegin(); e != elements_.rend(); ++e) {
    // A panel's veil covers the whole screen: nothing drawn before it is reached.
    if (e->kind == UiElement::Kind::Panel) {
      target.kind = Target::Kind::Blocked;
      target.rect = e->rect;
      return target;
    }
    if (!e->rect.Contains(at)) continue;
    target.rect = e->rect;
    if (e->kind == UiElement::Kind::Button) {
      if (auto button = e->widget.As<engine::Button>()) {
        target.kind = Target::Kind::Button;
        target.button = button;
        return target;
      }
    }
    if (e->kind == UiElement::Kind::Slider) {
      if (auto slider = e->widget.As<engine::Slider>()) {
        target.kind = Target::Kind::Slider;
        target.slider = slider;
        return target;
      }
    }
  }
  return target;
}

void PointerRouter::DragSlider(engine::Slider& slider, const engine::Rect& rect,
                               engine::Vector2 at) {
  // With x 100 and width 200, a pointer at 150 gives t = 0.25, which on a range of 0 to 10 drags
  // to 2.5. Positions past the ends are clamped, and a rect without width gives the minimum.
  const float t = rect.width > 0 ? std::clamp((at.x - rect.x) / rect.width, 0.0f, 1.0f) : 0;
  slider.Drag(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

void PointerRouter::Down(int finger, engine::Vector2 at) {
  // A second Down without an Up between them first finishes the earlier press, so its touch does
  // not stay open.
  if (pointers_.contains(finger)) Up(finger, at);
  const Target target = TargetAt(at);
  Pointer& p = pointers_[finger];
  p.kind = target.kind;
  p.rect = target.rect;
  switch (target.kind) {
    case Target::Kind::None:
      input_.BeginTouch(finger, at);
      break;
    case Target::Kind::Button:
      p.button = target.button;
      break;
    case Target::Kind::Slider:
      p.slider = target.slider;
      // The slider jumps to the pointer at once, without waiting for a move.
      if (p.slider) DragSlider(*p.slider, p.rect, at);
      break;
    case Target::Kind::Ad:
      p.ad = *target.ad;
      break;
    case Target::Kind::Blocked:
      break;
  }
}

void PointerRouter::Move(int finger, engine::Vector2 at) {
  hover_ = at;
  auto it = pointers_.find(finger);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  if (p.kind == Target::Kind::None) input_.MoveTouch(finger, at);
  // Uses the rect from Down, so the drag goes on when the pointer leaves the slider.
  if (p.kind == Target::Kind::Slider && p.slider) DragSlider(*p.slider, p.rect, at);
}

void PointerRouter::Up(int finger, engine::Vector2 at) {
  auto it = pointers_.find(finger);
  if (it == pointers_.end()) return;
  // Copied and erased before anything is called, so a press or ad callback that comes back to this
  // router finds the finger already released.
  const Pointer p = it->second;
  pointers_.erase(it);
  switch (p.kind) {
    case Target::Kind::None:
      input_.EndTouch(finger);
      break;
    case Target::Kind::Button:
      // Released over the button it went down on: a press. The button answers or not by itself.
      if (p.button && TargetAt(at).button == p.button) p.button->Press();
      break;
    case Target::Kind::Ad:
      if (p.ad.rect.Contains(at) && clickAd_) clickAd_(p.ad);
      break;
    case Target::Kind::Slider:
    case Target::Kind::Blocked:
      break;
  }
}

void PointerRouter::Cancel() {
  // Only these pointers were begun as touches in the input state.
  for (const auto& [finger, p] : pointers_)
    if (p.kind == Target::Kind::None) input_.CancelTouch(finger);
  pointers_.clear();
}

const engine::Component* PointerRouter::hovered() const {
  const Target target = TargetAt(hover_);
  if (target.button) return target.button.get();
  return target.slider.get();
}

const engine::Component* PointerRouter::held() const {
  for (const auto& [finger, p] : pointers_)
    if (p.button) return p.button.get();
  return nullptr;
}

}  // namespace render
