#include "render/inspector/inspector_input.h"

#include <imgui.h>

#include <string_view>

namespace render {

bool InspectorTakes(Inspector& inspector, const SDL_Event& event) {
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
      std::string_view(SDL_GetKeyName(event.key.keysym.sym)) == Inspector::kKey) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat) inspector.Toggle();
    return true;
  }
  if (!inspector.open()) return false;
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    default:
      return false;
  }
}

}  // namespace render
