/*
 * Lays out the inspector's two ImGui windows for one frame: a side panel with the save row and the
 * collapsible sections, and a command line at the bottom of the space beside it. Draw does nothing
 * while the inspector is closed; otherwise it draws the overlays, then fills each window by
 * calling the panel functions, which take their state from the Inspector.
 */
#include <imgui.h>

#include <algorithm>

#include "render/inspector/inspector.h"
#include "render/inspector/panels.h"

namespace render {

namespace {

constexpr float kPanelWidth = 440;
constexpr float kCommandHeight = 230;
// The game's text is large, for a phone held at arm's length; the inspector's is a desktop's.
constexpr float kTextPixels = 15;

// Scales the font to kTextPixels: a font of size 30 gets a scale of 0.5. The scale belongs to the
// ImGui window being filled, so this has to be called after each Begin.
void DesktopText() {
  if (const ImFont* font = ImGui::GetFont(); font && font->FontSize > 0)
    ImGui::SetWindowFontScale(kTextPixels / font->FontSize);
}

void SaveRow(Inspector& inspector) {
  auto& state = inspector.panels();
  size_t edited = 0;
  for (const auto& [scene, list] : inspector.edits())
    edited += list.size();
  // The count and this flag are taken before the button is handled, so in the frame of a click the
  // row still shows the edits as they were before saving.
  const bool can = inspector.canSave();
  ImGui::BeginDisabled(!can);
  if (ImGui::Button("Save")) {
    const std::string result = inspector.Save();
    state.saveResult = result.empty() ? "saved" : result;
  }
  ImGui::EndDisabled();
  ImGui::SameLine();
  if (!inspector.hooks().saveScene)
    ImGui::TextDisabled("saving is not available here");
  else
    ImGui::TextDisabled("%zu field%s edited", edited, edited == 1 ? "" : "s");
  if (!state.saveResult.empty()) ImGui::TextWrapped("%s", state.saveResult.c_str());
  if (inspector.hooks().reloadError)
    if (const std::string error = inspector.hooks().reloadError(); !error.empty())
      ImGui::TextColored(ImVec4(1, 0.45f, 0.4f, 1), "Reload failed: %s", error.c_str());
}

}  // namespace

void Inspector::Draw(const SceneView& view) {
  if (!open_) return;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  DrawOverlays(*this, view);

  // On a small window the panels leave room for the game.
  const float panelWidth = std::min(kPanelWidth, display.x * 0.45f);
  // On an 800 by 600 display the side panel is 360 wide, 45 per cent, while the command line keeps
  // its full 230, as 40 per cent would be 240.
  const float commandHeight = std::min(kCommandHeight, display.y * 0.4f);
  // Appearing applies the place and size only when the window comes up, so the designer can move
  // or resize it while it is open; closing and opening the inspector puts it back.
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(panelWidth, display.y), ImGuiCond_Appearing);
  ImGui::SetNextWindowBgAlpha(0.92f);
  if (ImGui::Begin("Inspector (F1)")) {
    DesktopText();
    SaveRow(*this);
    if (ImGui::CollapsingHeader("Scenes", ImGuiTreeNodeFlags_DefaultOpen)) DrawTreePanel(*this);
    if (ImGui::CollapsingHeader("Selected object", ImGuiTreeNodeFlags_DefaultOpen))
      DrawObjectPanel(*this);
    if (ImGui::CollapsingHeader("Class-wide fields")) DrawClassFieldsPanel(*this);
    if (ImGui::CollapsingHeader("Routines and delayed calls")) DrawTimersPanel(*this);
    if (ImGui::CollapsingHeader("Overlays", ImGuiTreeNodeFlags_DefaultOpen))
      DrawOverlayPanel(*this);
  }
  // ImGui wants End after each Begin, even one that returned false because the window is
  // collapsed.
  ImGui::End();

  ImGui::SetNextWindowPos(ImVec2(panelWidth, display.y - commandHeight), ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(display.x - panelWidth, commandHeight), ImGuiCond_Appearing);
  ImGui::SetNextWindowBgAlpha(0.92f);
  if (ImGui::Begin("Command line")) {
    DesktopText();
    DrawCommandPanel(*this);
  }
  ImGui::End();
}

}  // namespace render
