// The window's events sorted between the inspector and the game: its key, what ImGui wants while
// it is open, and a quick tap held back a frame so that ImGui sees the press.
#include "render/inspector/inspector_input.h"

#include <gtest/gtest.h>

namespace {

// The zeroed event leaves repeat at 0, so it counts as a fresh press unless a test sets it.
SDL_Event Key(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Mouse(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class InspectorEvents : public ::testing::Test {
 protected:
  // SDL's event queue is shared by the whole process, so whatever is left in it is flushed;
  // otherwise it would turn up in Queued().
  InspectorEvents() {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // SDL counts subsystem starts, so each one in the constructor is matched by a quit here.
  ~InspectorEvents() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  // What the window's loop does with one event: true when the game gets it.
  bool Game(const SDL_Event& e) { return !input.HoldsBack(e) && !input.Takes(e); }
  // Polling removes events, so a second call returns only what was queued since the first.
  std::vector<SDL_Event> Queued() {
    std::vector<SDL_Event> out;
    for (SDL_Event e; SDL_PollEvent(&e);)
      out.push_back(e);
    return out;
  }

  engine::Engine engine;
  render::Inspector inspector{engine, {}};
  render::InspectorInput::Wants wants;
  // The lambda reads wants at each call, so a test can change it midway. For that, wants has to be
  // declared before input.
  render::InspectorInput input{inspector, [this] { return wants; }};
};

TEST_F(InspectorEvents, ItsKeyOpensAndClosesItAndNeverReachesTheGame) {
  EXPECT_TRUE(Game(Key(SDLK_w, true)));
  EXPECT_FALSE(Game(Key(SDLK_F1, true)));
  EXPECT_TRUE(inspector.open());
  SDL_Event repeat = Key(SDLK_F1, true);
  repeat.key.repeat = 1;
  EXPECT_FALSE(Game(repeat));
  EXPECT_FALSE(Game(Key(SDLK_F1, false)));
  EXPECT_TRUE(inspector.open()) << "a held key toggles once";
  EXPECT_FALSE(Game(Key(SDLK_F1, true)));
  EXPECT_FALSE(inspector.open());
}

TEST_F(InspectorEvents, WhileOpenWhatImGuiWantsStaysWithItAndReleasesReachTheGame) {
  wants = {true, true};
  EXPECT_TRUE(Game(Key(SDLK_w, true))) << "closed: the game has everything";
  EXPECT_TRUE(Game(Mouse(SDL_MOUSEBUTTONDOWN)));
  input.Takes(Key(SDLK_F1, true));
  // Closes the frame, so the presses above belong to an earlier one when their releases arrive
  // below.
  input.EndOfEvents();
  EXPECT_FALSE(Game(Key(SDLK_a, true)));
  EXPECT_FALSE(Game(Mouse(SDL_MOUSEBUTTONDOWN)));
  EXPECT_FALSE(Game(Mouse(SDL_MOUSEMOTION)));
  EXPECT_TRUE(Game(Key(SDLK_w, false))) << "a key held before stays up for the game";
  EXPECT_TRUE(Game(Mouse(SDL_MOUSEBUTTONUP)));
  wants = {false, false};
  EXPECT_TRUE(Game(Key(SDLK_a, true)));
  EXPECT_TRUE(Game(Mouse(SDL_MOUSEBUTTONDOWN)));
}

// The release is kept out of the queue until EndOfEvents() puts it back, so press and release
// reach ImGui in different frames.
TEST_F(InspectorEvents, AQuickTapIsReleasedInTheNextFrame) {
  wants.keyboard = true;
  input.Takes(Key(SDLK_F1, true));
  input.EndOfEvents();
  EXPECT_FALSE(Game(Key(SDLK_RETURN, true)));
  const SDL_Event up = Key(SDLK_RETURN, false);
  EXPECT_TRUE(input.HoldsBack(up)) << "pressed in this frame: neither ImGui nor the game sees it";
  EXPECT_FALSE(input.HoldsBack(Key(SDLK_b, false))) << "not pressed in this frame";
  EXPECT_TRUE(Queued().empty());
  input.EndOfEvents();
  const std::vector<SDL_Event> next = Queued();
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].type, SDL_KEYUP);
  EXPECT_EQ(next[0].key.keysym.sym, SDLK_RETURN);
  // The same event passes on its second trip; if it were held again, the key would never come up.
  EXPECT_FALSE(input.HoldsBack(next[0])) << "held back once only";
  input.EndOfEvents();
  EXPECT_TRUE(Queued().empty());
}

}  // namespace
