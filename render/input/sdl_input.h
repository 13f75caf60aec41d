#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "render/input/pointer_router.h"

namespace render {

// SDL's keyboard, mouse and touch events into the game: keys into the engine's input state
// (which the touch-controls kit reads), pointers through the router onto the widgets or the
// touch screen, and the keys that press HUD buttons.
class SdlInput {
 public:
  SdlInput(engine::Engine& engine, PointerRouter& router);

  // `window` is the window's size in its event coordinates, `screen` the layout screen.
  void Handle(const SDL_Event& event, int windowWidth, int windowHeight,
              const engine::Rect& screen);

 private:
  void ReleaseEverything();
  int FingerOf(SDL_FingerID id, bool add);

  engine::Engine& engine_;
  engine::InputState& input_;
  PointerRouter& router_;
  std::set<std::string> keysDown_;
  std::map<SDL_FingerID, int> fingers_;
  bool mouseDown_ = false;
};

}  // namespace render
