/*
 * Turns the touches of a frame into enter, exit, down and up calls on the handlers under each
 * finger. EarlyUpdate picks Down, Move or Lift by the touch's phase; these find the object with
 * HandlerAt and deliver through Send. The fingers_ map links the frames: Down makes a finger's
 * entry, Move updates the object it is over, and Lift erases it.
 */
#include "engine/ui/pointer_input.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input_state.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

bool IsRaycastTarget(const GameObject& object) {
  // Its own RectTransform is required because ScreenRect gives an object without one its parent's
  // whole rectangle.
  if (!object.GetComponent<RectTransform>()) return false;
  for (const Graphic* g : object.GetComponents<Graphic>())
    if (g->isActiveAndEnabled()) return true;
  return false;
}

std::vector<PointerHandler*> HandlersOn(const GameObject& object) {
  std::vector<PointerHandler*> found;
  if (!object.activeInHierarchy()) return found;
  for (const auto& c : object.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled())
      found.push_back(h);
  return found;
}

}  // namespace

PointerInput::PointerInput(Engine& engine) : engine_(engine) {
  // The touches must be current before this system reads them.
  engine_.Service<InputState>();
}

GameObject* PointerInput::HandlerAt(Vector2 position) const {
  GameObject* top = nullptr;
  engine_.ForEachActive([&](GameObject& o) {
    // Each hit overwrites the one before, so the last object visited wins and the walk must go on
    // past the first hit.
    if (IsRaycastTarget(o) && ScreenRect(o, screen_).Contains(position)) top = &o;
    return true;
  });
  for (Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn(t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

void PointerInput::EarlyUpdate() {
  // A copy, so that handlers called in the loop cannot change the list being walked.
  const std::vector<Touch> touches = engine_.Service<InputState>().touches();
  for (const Touch& touch : touches) {
    switch (touch.phase) {
      case TouchPhase::Began:
        Down(touch.fingerId, touch.position);
        break;
      case TouchPhase::Moved:
        // A finger with no entry gets its Down first, so pressed and over are set before Move
        // reads them; Lift relies on the same step below.
        if (!fingers_.contains(touch.fingerId)) Down(touch.fingerId, touch.position);
        Move(touch.fingerId, touch.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (!fingers_.contains(touch.fingerId)) Down(touch.fingerId, touch.position);
        Lift(touch.fingerId, touch.position);
        break;
    }
  }
}

namespace {

template <class F>
void Send(Engine& engine, const Ref<GameObject>& target, const char* what, F&& call) {
  GameObject* object = target.get();
  if (!object) return;
  for (PointerHandler* h : HandlersOn(*object)) {
    // Guarded one by one: a handler that throws a std::exception is logged and the rest still get
    // the call.
    try {
      call(*h);
    } catch (const std::exception& ex) {
      engine.log().Error(std::string(what) + " on '" + object->name() + "' failed: " + ex.what());
    }
  }
}

}  // namespace

void PointerInput::Down(int finger, Vector2 position) {
  const PointerEventData data{finger, position};
  Finger& f = fingers_[finger];
  f.pressed = f.over = Ref<GameObject>(HandlerAt(position));
  Send(engine_, f.over, "OnPointerEnter", [&](PointerHandler& h) { h.OnPointerEnter(data); });
  Send(engine_, f.pressed, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void PointerInput::Move(int finger, Vector2 position) {
  const PointerEventData data{finger, position};
  Finger& f = fingers_[finger];
  const Ref<GameObject> now(HandlerAt(position));
  if (now == f.over) return;
  // The new object is stored before any handler runs, and the old one is kept for its exit call.
  const Ref<GameObject> left = std::exchange(f.over, now);
  Send(engine_, left, "OnPointerExit", [&](PointerHandler& h) { h.OnPointerExit(data); });
  Send(engine_, now, "OnPointerEnter", [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

void PointerInput::Lift(int finger, Vector2 position) {
  // Brings over up to the lift position, so the final exit goes to the object now under the
  // finger.
  Move(finger, position);
  const PointerEventData data{finger, position};
  // A copy, because the entry is erased before the calls go out.
  const Finger f = fingers_[finger];
  fingers_.erase(finger);
  Send(engine_, f.pressed, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(data); });
  Send(engine_, f.over, "OnPointerExit", [&](PointerHandler& h) { h.OnPointerExit(data); });
}

}  // namespace engine
