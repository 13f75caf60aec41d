/*
 * Draws the inspector's log with a command box below it, and hands an entered line to
 * Inspector::RunLine. The text lives in the panel state between frames and is copied into a fixed
 * buffer for ImGui each frame; the arrow keys reach the command history through the OnHistory
 * callback.
 */
#include <imgui.h>

#include <cstring>
#include <vector>

#include "render/inspector/panels.h"

namespace render {

namespace {

int OnHistory(ImGuiInputTextCallbackData* data) {
  auto& inspector = *static_cast<Inspector*>(data->UserData);
  if (data->EventFlag != ImGuiInputTextFlags_CallbackHistory) return 0;
  const std::string typing(data->Buf, static_cast<size_t>(data->BufTextLen));
  const std::string shown = data->EventKey == ImGuiKey_UpArrow ? inspector.history().Older(typing)
                                                               : inspector.history().Newer(typing);
  // While the box is being edited ImGui holds the text itself, so it is replaced through the
  // callback data and not through commandLine.
  data->DeleteChars(0, data->BufTextLen);
  data->InsertChars(0, shown.c_str());
  return 0;
}

}  // namespace

void DrawCommandPanel(Inspector& inspector) {
  auto& state = inspector.panels();
  const float line = ImGui::GetFrameHeightWithSpacing();
  ImGui::BeginChild("log", ImVec2(0, -line), true, ImGuiWindowFlags_HorizontalScrollbar);
  for (const std::string& text : inspector.log()) {
    const bool command = text.starts_with("> ");
    if (command) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.8f, 1, 1));
    ImGui::TextUnformatted(text.c_str());
    if (command) ImGui::PopStyleColor();
  }
  if (state.scrollLog) {
    // Called after the last line, this brings the log's end into view; clearing the flag leaves
    // the user free to scroll back.
    ImGui::SetScrollHereY(1);
    state.scrollLog = false;
  }
  ImGui::EndChild();

  std::vector<char> buffer(1024, '\0');
  // Leaves the last byte as the terminator, so a line holds at most 1023 bytes.
  state.commandLine.copy(buffer.data(), buffer.size() - 1);
  ImGui::SetNextItemWidth(-1);
  if (state.focusCommandLine) {
    ImGui::SetKeyboardFocusHere();
    state.focusCommandLine = false;
  }
  const bool entered = ImGui::InputTextWithHint(
      "##command", "console command, or: inspector select PATH", buffer.data(), buffer.size(),
      ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory, OnHistory,
      &inspector);
  state.commandLine = buffer.data();
  if (entered) {
    const std::string command = state.commandLine;
    state.commandLine.clear();
    inspector.RunLine(command);
    // Enter leaves the box; the next line goes into it without a click.
    state.focusCommandLine = true;
  }
}

}  // namespace render
