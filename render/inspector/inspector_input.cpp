/*
 * Decides for each window event whether the inspector keeps it or the game gets it. Within a
 * frame, Takes notes the key presses ImGui wants, HoldsBack keeps the matching releases, and
 * EndOfEvents puts those back in SDL's queue, so it must run once after the frame's events.
 */
#include "render/inspector/inspector_input.h"

#include <imgui.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace render {

InspectorInput::InspectorInput(Inspector& inspector, std::function<Wants()> wants)
    : inspector_(inspector), wants_(std::move(wants)) {
  if (!wants_)
    wants_ = [] {
      const ImGuiIO& io = ImGui::GetIO();
      return Wants{io.WantCaptureKeyboard, io.WantCaptureMouse};
    };
}

bool InspectorInput::Takes(const SDL_Event& event) {
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
      std::string_view(SDL_GetKeyName(event.key.keysym.sym)) == Inspector::kKey) {
    // Repeats are ignored, or holding the key down would open and close the inspector over and
    // over.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) inspector_.Toggle();
    return true;
  }
  if (!inspector_.open()) return false;
  const Wants wants = wants_();
  switch (event.type) {
    case SDL_KEYDOWN:
      if (wants.keyboard) pressed_.push_back(event.key.keysym.sym);
      return wants.keyboard;
    case SDL_TEXTINPUT:
      return wants.keyboard;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return wants.mouse;
    default:
      return false;
  }
}

bool InspectorInput::HoldsBack(const SDL_Event& event) {
  if (event.type != SDL_KEYUP ||
      std::find(pressed_.begin(), pressed_.end(), event.key.keysym.sym) == pressed_.end())
    return false;
  heldBack_.push_back(event);
  return true;
}

void InspectorInput::EndOfEvents() {
  for (SDL_Event& event : heldBack_)
    SDL_PushEvent(&event);
  heldBack_.clear();
  // Without this, a release put back in the queue would match its old press and be held again,
  // frame after frame.
  pressed_.clear();
}

}  // namespace render
