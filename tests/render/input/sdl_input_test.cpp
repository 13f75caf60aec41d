// SDL's events as the window hands them over: keys by the engine's names, the mouse and fingers
// in layout units with y up, and everything let go when the window loses focus.
#include "render/input/sdl_input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"

namespace {

using engine::Vector2;

bool Near(Vector2 a, Vector2 b) {
  return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

class SdlEvents : public ::testing::Test {
 protected:
  SdlEvents() {
    button = &engine.CreateObject("Resume").AddComponent<engine::Button>();
    button->onClick.AddListener([this](const engine::Value&) { ++clicks; });
    render::UiElement e;
    e.kind = render::UiElement::Kind::Button;
    e.rect = {0, 980, 300, 100};  // the top-left corner of the screen
    e.widget = engine::Ref<engine::Component>(button);
    router.SetTargets({e}, {});
  }

  // A 1280 x 720 window over the 1920 x 1080 layout screen.
  void Send(const SDL_Event& event) { input.Handle(event, 1280, 720, {0, 0, 1920, 1080}); }
  void Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    Send(e);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Send(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }

  engine::Engine engine;
  engine::InputState& state = engine.Service<engine::InputState>();
  render::PointerRouter router{state};
  render::SdlInput input{engine, router};
  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(SdlEvents, KeysReachTheEngineByItsNames) {
  Key(SDLK_LSHIFT, true);
  Key(SDLK_w, true);
  EXPECT_TRUE(state.GetKey("LeftShift"));
  EXPECT_TRUE(state.GetKey("W"));
  Key(SDLK_w, false);
  EXPECT_FALSE(state.GetKey("W"));
  // Losing the window lets go of what is held.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(focus);
  EXPECT_FALSE(state.GetKey("LeftShift"));
}

TEST_F(SdlEvents, TheMousePressesWhatIsUnderItInLayoutUnits) {
  // Window pixel (100, 30) is layout (150, 1035): inside the button at the top left.
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 30);
  Mouse(SDL_MOUSEBUTTONUP, 100, 30);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(state.touchCount(), 0);
  // At the bottom of the window the same x is a touch, at y = 1080 - 1.5 x 700.
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 700);
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.GetTouch(0).fingerId, 0);
  EXPECT_TRUE(Near(state.GetTouch(0).position, {150, 30}));
  Mouse(SDL_MOUSEMOTION, 200, 700);
  EXPECT_TRUE(Near(state.GetTouch(0).position, {300, 30}));
  Mouse(SDL_MOUSEBUTTONUP, 200, 700);
  EXPECT_EQ(state.GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlEvents, EachFingerIsATouchOfItsOwn) {
  Finger(SDL_FINGERDOWN, 77, 0.5f, 0.75f);
  Finger(SDL_FINGERDOWN, 91, 0.9f, 0.5f);
  ASSERT_EQ(state.touchCount(), 2);
  EXPECT_TRUE(Near(state.GetTouch(0).position, {960, 270}));
  EXPECT_NE(state.GetTouch(0).fingerId, state.GetTouch(1).fingerId);
  EXPECT_NE(state.GetTouch(0).fingerId, 0);  // the mouse's
  Finger(SDL_FINGERUP, 77, 0.5f, 0.75f);
  EXPECT_EQ(state.GetTouch(0).phase, engine::TouchPhase::Ended);
  // A tap on the button presses it.
  Finger(SDL_FINGERDOWN, 5, 0.05f, 0.05f);
  Finger(SDL_FINGERUP, 5, 0.05f, 0.05f);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
