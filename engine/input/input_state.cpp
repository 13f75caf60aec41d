/*
 * Collects key, axis and touch input and presents it frame by frame. Key presses and releases wait
 * in pending sets until EarlyUpdate publishes them for one frame, while held keys, axes and
 * touches change at once. freshFingers_ records which touches had an event since the last
 * EarlyUpdate, and that decides whether a touch keeps its phase, goes stationary or is removed.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

void InputState::SetKey(std::string_view key, bool down) {
  if (down) {
    // Only a real change counts, so a repeated down adds no second press. A press and release
    // between two updates leaves both edges pending, though the key is no longer held.
    if (held_.emplace(key).second) pressedPending_.emplace(key);
  } else if (auto it = held_.find(key); it != held_.end()) {
    held_.erase(it);
    releasedPending_.emplace(key);
  }
}

bool InputState::GetKey(std::string_view key) const {
  return held_.contains(key);
}
bool InputState::GetKeyDown(std::string_view key) const {
  return pressed_.contains(key);
}
bool InputState::GetKeyUp(std::string_view key) const {
  return released_.contains(key);
}

float InputState::GetAxis(std::string_view axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

void InputState::SetAxis(std::string_view axis, float value) {
  auto it = axes_.find(axis);
  if (it == axes_.end())
    axes_.emplace(std::string(axis), value);
  else
    it->second = value;
}

Touch* InputState::FindTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

void InputState::BeginTouch(int fingerId, Vector2 position) {
  // A finger already tracked is moved instead, so its id is not listed twice.
  if (FindTouch(fingerId)) {
    MoveTouch(fingerId, position);
    return;
  }
  touches_.push_back(Touch{fingerId, TouchPhase::Began, position, {}});
  freshFingers_.insert(fingerId);
}

void InputState::MoveTouch(int fingerId, Vector2 position) {
  Touch* touch = FindTouch(fingerId);
  if (!touch) {
    BeginTouch(fingerId, position);
    return;
  }
  const bool fresh = freshFingers_.contains(fingerId);
  // A touch that began since the last frame keeps its Began until a frame has seen it.
  if (!(fresh && touch->phase == TouchPhase::Began)) {
    // Moves within one frame add up: going from x 10 to 13 and then 18 gives 3, then 3 + 5 = 8.
    // The first move of a frame starts from zero.
    const Vector2 before =
        fresh && touch->phase == TouchPhase::Moved ? touch->deltaPosition : Vector2{};
    touch->phase = TouchPhase::Moved;
    touch->deltaPosition = before + (position - touch->position);
  }
  touch->position = position;
  freshFingers_.insert(fingerId);
}

void InputState::EndTouch(int fingerId) {
  Finish(fingerId, TouchPhase::Ended);
}
void InputState::CancelTouch(int fingerId) {
  Finish(fingerId, TouchPhase::Canceled);
}

void InputState::Finish(int fingerId, TouchPhase phase) {
  Touch* touch = FindTouch(fingerId);
  if (!touch) return;
  touch->phase = phase;
  touch->deltaPosition = {};
  // Marking the finger fresh keeps the finished touch through the next EarlyUpdate; the one after
  // removes it.
  freshFingers_.insert(fingerId);
}

const Touch& InputState::GetTouch(int index) const {
  if (index < 0 || index >= touchCount())
    throw std::out_of_range("no touch " + std::to_string(index) + "; there are " +
                            std::to_string(touchCount()));
  return touches_[static_cast<size_t>(index)];
}

// Pending and published edges go too, so keys held until now produce no release.
void InputState::Reset() {
  held_.clear();
  pressedPending_.clear();
  releasedPending_.clear();
  pressed_.clear();
  released_.clear();
  axes_.clear();
  touches_.clear();
  freshFingers_.clear();
}

void InputState::EarlyUpdate() {
  pressed_ = std::move(pressedPending_);
  released_ = std::move(releasedPending_);
  // A moved-from set has unspecified contents, so it is emptied explicitly.
  pressedPending_.clear();
  releasedPending_.clear();

  // Must run before the loop below, which would turn a finished touch stationary and so keep it
  // listed.
  std::erase_if(touches_, [this](const Touch& t) {
    return !freshFingers_.contains(t.fingerId) &&
           (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
  });
  for (Touch& t : touches_) {
    if (freshFingers_.contains(t.fingerId)) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  freshFingers_.clear();
}

}  // namespace engine
