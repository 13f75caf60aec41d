/*
 * Takes one SDL event at a time, converts its position to layout units with y pointing up, and
 * passes it to the input state or the pointer router. The keys held, the finger numbers and the
 * mouse button are remembered here, so that losing focus can release them all at once, as their up
 * events may go elsewhere.
 */
#include "render/input/sdl_input.h"

#include <algorithm>

#include "render/input/keys.h"

namespace render {

namespace {

// The mouse is finger 0 of the touch screen; real fingers count from 1.
constexpr int kMouseFinger = 0;

}  // namespace

SdlInput::SdlInput(engine::Engine& engine, PointerRouter& router)
    : engine_(engine), input_(engine.Service<engine::InputState>()), router_(router) {}

int SdlInput::FingerOf(SDL_FingerID id, bool add) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  // A motion or release of an unknown finger gets -1, which Handle ignores; this can happen after
  // a focus loss has cleared the map.
  if (!add) return -1;
  // One above the highest number in use, not the lowest free one: with 1 and 3 down the next is 4,
  // and with none down it is 1.
  int next = 1;
  for (const auto& [sdl, finger] : fingers_)
    next = std::max(next, finger + 1);
  fingers_[id] = next;
  return next;
}

void SdlInput::ReleaseEverything() {
  for (const std::string& key : keysDown_)
    input_.SetKey(key, false);
  keysDown_.clear();
  router_.Cancel();
  fingers_.clear();
  mouseDown_ = false;
}

void SdlInput::Handle(const SDL_Event& event, int windowWidth, int windowHeight,
                      const engine::Rect& screen) {
  auto fromWindow = [&](float x, float y) {
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    // In an 800 by 600 window, with a 1600 by 1200 screen at 0,0, the window point 200,150 becomes
    // 400,900; y is flipped because SDL counts down from the top.
    return engine::Vector2{screen.x + x / w * screen.width, screen.y + (1 - y / h) * screen.height};
  };
  auto fromTouch = [&](float x, float y) {
    return engine::Vector2{screen.x + x * screen.width, screen.y + (1 - y) * screen.height};
  };
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Without this a held Escape would go on pressing its button with each auto-repeat.
      if (event.key.repeat) break;
      const std::string key = EngineKeyName(SDL_GetKeyName(event.key.keysym.sym));
      if (key.empty()) break;
      const bool down = event.type == SDL_KEYDOWN;
      input_.SetKey(key, down);
      if (down) {
        keysDown_.insert(key);
        PressButtonForKey(engine_, key);
      } else {
        keysDown_.erase(key);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse event; that copy is dropped because the finger
      // events below carry the same tap, which would otherwise count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      router_.Down(kMouseFinger, fromWindow(static_cast<float>(event.button.x),
                                            static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = false;
      router_.Up(kMouseFinger, fromWindow(static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      const engine::Vector2 at =
          fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      if (mouseDown_)
        router_.Move(kMouseFinger, at);
      else
        router_.Hover(at);
      break;
    }
    case SDL_FINGERDOWN:
      router_.Down(FingerOf(event.tfinger.fingerId, true),
                   fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (const int finger = FingerOf(event.tfinger.fingerId, false); finger >= 0)
        router_.Move(finger, fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (const int finger = FingerOf(event.tfinger.fingerId, false); finger >= 0) {
        router_.Up(finger, fromTouch(event.tfinger.x, event.tfinger.y));
        // Lets the number be used again; entries left behind would push the numbers of later
        // fingers up.
        fingers_.erase(event.tfinger.fingerId);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
      break;
    default:
      break;
  }
}

}  // namespace render
