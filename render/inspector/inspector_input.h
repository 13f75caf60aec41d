#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "render/inspector/inspector.h"

namespace render {

// Sorts the window's events between the inspector and the game.
class InspectorInput {
 public:
  // What the inspector's ImGui windows want of the input, as of the last frame.
  struct Wants {
    bool keyboard = false;  // a box of its is being typed in
    bool mouse = false;     // the mouse is over one of its windows, or dragging in it
  };
  // Without `wants`, ImGui's own say.
  explicit InspectorInput(Inspector& inspector, std::function<Wants()> wants = {});

  // Whether an event is the inspector's, not the game's: its key (which opens and closes it),
  // and while it is open what ImGui wants (typing in its boxes, the mouse over its windows). Key
  // and button releases reach the game too, so nothing held stays down.
  bool Takes(const SDL_Event& event);
  // ImGui reads a key once a frame, so the release of a key it took in the same frame (a quick
  // tap on a slow frame) is held back, before anyone sees it, to the next frame: else the press
  // would go unseen.
  bool HoldsBack(const SDL_Event& event);
  // After a frame's events: what was held back comes with the next frame's.
  void EndOfEvents();

 private:
  Inspector& inspector_;
  std::function<Wants()> wants_;
  std::vector<SDL_Keycode> pressed_;  // this frame
  std::vector<SDL_Event> heldBack_;
};

}  // namespace render
