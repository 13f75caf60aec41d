#pragma once

#include <map>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class GameObject;

// Turns the touches of the engine's input into pointer calls on widgets. At the start of each
// frame, after the input, every touch is looked up on the screen: the widget under a finger is
// the topmost (last in scene order) active object with a RectTransform of its own and an enabled
// graphic whose screen rectangle holds the point, and its handler is the nearest object, from it
// upwards, with an enabled PointerHandler component. Hidden widgets are never hit, and a widget
// drawn over another (a panel over buttons) takes the finger.
//
// - A finger going down: enter, then down, on the handler under it.
// - A finger moving: exit from the handler it was over and enter on the one it is over now.
// - A finger lifting: up on the handler it went down on (as long as that is still shown and
//   enabled), then exit from the one it is over. A finger that went down and up between two
//   frames does both.
class PointerInput final : public EngineSystem {
 public:
  explicit PointerInput(Engine& engine);

  // The screen rectangle widgets are laid out in; 1920 by 1080 until the front end says.
  const Rect& screen() const { return screen_; }
  void SetScreen(const Rect& screen) { screen_ = screen; }

  // The handler object under a point, or null.
  GameObject* HandlerAt(Vector2 position) const;

  void EarlyUpdate() override;

 private:
  struct Finger {
    Ref<GameObject> pressed;
    Ref<GameObject> over;
  };

  void Down(int finger, Vector2 position);
  void Move(int finger, Vector2 position);
  void Lift(int finger, Vector2 position);

  Engine& engine_;
  Rect screen_{0, 0, 1920, 1080};
  std::map<int, Finger> fingers_;
};

}  // namespace engine
