/*
 * Turns finger touches, or direct calls, into one stick vector and a held state per button, and
 * passes both to the shared touch controls as named axes and buttons. ReadTouches assigns a finger
 * to the stick or a button when it goes down, and that finger keeps its control until it ends or a
 * direct call takes over. Stick changes go out through PublishStick and button changes through
 * SetHeld; both stay silent while the rig is not registered, so OnEnable has to come first.
 */
#include "kits/touch/character_rig.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/pointer_input.h"
#include "kits/touch/touch_controls.h"

namespace kits::touch {

SB_DEFINE_COMPONENT(CharacterRig);

namespace {

bool Within(engine::Vector2 point, engine::Vector2 center, float radius) {
  return (point - center).magnitude() <= radius;
}

}  // namespace

void CharacterRig::OnEnable() {
  Service<TouchControls>().AddRig(*this);
  // Set before PublishStick, which returns at once while this is false.
  registered_ = true;
  PublishStick();
}

void CharacterRig::OnDisable() {
  // Runs while the rig is still registered, so that the zeroed axes and the releases reach the
  // controls.
  LetGo();
  if (registered_) Service<TouchControls>().RemoveRig(*this);
  registered_ = false;
}

void CharacterRig::LetGo() {
  stickFinger_.reset();
  stick_ = {};
  PublishStick();
  for (size_t i = 0; i < buttons.size(); ++i)
    SetHeld(i, false, std::nullopt);
}

void CharacterRig::SetJoystick(float x, float y) {
  stickFinger_.reset();
  stick_ = {x, y};
  // Scales a long vector back to length 1 and keeps its direction: (3, 4) has length 5 and becomes
  // (0.6, 0.8).
  if (const float m = stick_.magnitude(); m > 1) stick_ = stick_ * (1 / m);
  PublishStick();
}

engine::Vector2 CharacterRig::OnScreen(engine::Vector2 anchor, engine::Vector2 offset) const {
  // Used when there is no pointer input service. Anchor (1, 0) with offset (-200, 150) then lands
  // on (1720, 150).
  engine::Rect screen{0, 0, 1920, 1080};
  if (auto* pointers = engine().FindService<engine::PointerInput>()) screen = pointers->screen();
  return {screen.x + anchor.x * screen.width + offset.x,
          screen.y + anchor.y * screen.height + offset.y};
}

engine::Vector2 CharacterRig::StickCenter() const {
  return OnScreen(joystick.anchor, joystick.center);
}

engine::Vector2 CharacterRig::ButtonCenter(const RigButton& button) const {
  return OnScreen(button.anchor, button.center);
}

engine::Vector2 CharacterRig::StickAt(engine::Vector2 position) const {
  // A radius of zero or less reads as a centred stick and avoids the division below.
  if (joystick.radius <= 0) return {};
  engine::Vector2 v = (position - StickCenter()) * (1 / joystick.radius);
  if (const float m = v.magnitude(); m > 1) v = v * (1 / m);
  return v;
}

void CharacterRig::PublishStick() {
  if (!registered_) return;
  TouchControls& controls = Service<TouchControls>();
  controls.SetVirtualAxis(joystick.horizontalAxis, stick_.x);
  controls.SetVirtualAxis(joystick.verticalAxis, stick_.y);
}

CharacterRig::Hold& CharacterRig::HoldAt(size_t index) {
  // Grows to match the buttons but never shrinks; growing can invalidate a Hold reference taken
  // earlier.
  if (holds_.size() < buttons.size()) holds_.resize(buttons.size());
  return holds_[index];
}

void CharacterRig::SetHeld(size_t index, bool held, std::optional<int> finger) {
  Hold& hold = HoldAt(index);
  // Updated even when the held state stays the same: PressButton on a button held by a finger
  // drops that finger, so lifting it no longer releases the button.
  hold.finger = held ? finger : std::nullopt;
  if (hold.held == held) return;
  hold.held = held;
  if (registered_) Service<TouchControls>().SetVirtualButton(buttons[index].name, held);
}

bool CharacterRig::IsButtonHeld(const std::string& name) const {
  for (size_t i = 0; i < buttons.size() && i < holds_.size(); ++i)
    if (buttons[i].name == name && holds_[i].held) return true;
  return false;
}

void CharacterRig::PressButton(const std::string& name) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].name == name) SetHeld(i, true, std::nullopt);
}

void CharacterRig::ReleaseButton(const std::string& name) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].name == name) SetHeld(i, false, std::nullopt);
}

void CharacterRig::TapButton(const std::string& name) {
  if (!registered_ || IsButtonHeld(name)) return;
  if (std::ranges::none_of(buttons, [&name](const RigButton& b) { return b.name == name; })) return;
  TouchControls& controls = Service<TouchControls>();
  // Both changes go straight to the controls, leaving the button's Hold untouched.
  controls.SetVirtualButton(name, true);
  controls.SetVirtualButton(name, false);
}

void CharacterRig::ReadTouches(const std::vector<engine::Touch>& touches) {
  std::set<int> seen;
  for (const engine::Touch& touch : touches) {
    const bool ending =
        touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    if (!ending) seen.insert(touch.fingerId);
    // The owning finger steers from wherever it moves, even outside the radius.
    if (stickFinger_ == touch.fingerId) {
      stick_ = ending ? engine::Vector2{} : StickAt(touch.position);
      if (ending) stickFinger_.reset();
      continue;
    }
    bool onButton = false;
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (HoldAt(i).finger != touch.fingerId) continue;
      onButton = true;
      if (ending) SetHeld(i, false, std::nullopt);
    }
    if (onButton) continue;

    if (touch.phase == engine::TouchPhase::Began) {
      // The stick is tested before the buttons, so it wins where they overlap, unless another
      // finger already has it.
      if (!stickFinger_ && Within(touch.position, StickCenter(), joystick.radius)) {
        stickFinger_ = touch.fingerId;
        stick_ = StickAt(touch.position);
        continue;
      }
      for (size_t i = 0; i < buttons.size(); ++i) {
        if (HoldAt(i).held || !Within(touch.position, ButtonCenter(buttons[i]), buttons[i].radius))
          continue;
        SetHeld(i, true, touch.fingerId);
        break;
      }
    } else if (touch.phase == engine::TouchPhase::Ended && !seenFingers_.contains(touch.fingerId)) {
      // A finger that went down and up between two frames is seen only as ended: a tap.
      for (const RigButton& button : buttons) {
        if (!Within(touch.position, ButtonCenter(button), button.radius)) continue;
        TapButton(button.name);
        break;
      }
    }
  }
  // Replaced only after the loop, because the tap test needs the previous call's fingers: one that
  // slid onto a button and lifted there is no tap.
  seenFingers_ = std::move(seen);
  PublishStick();
}

}  // namespace kits::touch
