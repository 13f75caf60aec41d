/*
 * Lists the running routines with what each waits for, and the delayed calls with the time until
 * they are due. DrawTimersPanel takes fresh snapshots from the engine whenever it is drawn and
 * changes nothing in them. Routine owners are resolved through a map of the components in loaded
 * scenes, while a delayed call brings its own target; both are named in the same way.
 */
#include <imgui.h>

#include <unordered_map>

#include "engine/core/invoke_scheduler.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "render/inspector/panels.h"

namespace render {

namespace {

// Gives the path, a colon and the type, such as "/City/Bank:Door" for a Door component.
std::string Owner(const engine::Component& component) {
  return component.gameObject().path() + ":" + component.GetType().name();
}

std::string WaitText(const engine::RoutineRunner::Waiting& w) {
  // The buffer is local, but each return copies it into the string; snprintf cuts longer text to
  // 63 characters.
  char text[64];
  switch (w.kind) {
    case engine::Wait::Kind::ScaledSeconds:
      std::snprintf(text, sizeof text, "%.2f s left", w.secondsLeft);
      return text;
    case engine::Wait::Kind::RealSeconds:
      std::snprintf(text, sizeof text, "%.2f s left (real time)", w.secondsLeft);
      return text;
    case engine::Wait::Kind::Until:
      return "until a condition holds";
    case engine::Wait::Kind::NextFrame:
      return "the next frame";
  }
  return "";
}

}  // namespace

void DrawTimersPanel(Inspector& inspector) {
  engine::Engine& engine = inspector.engine();
  // Routines name their owner by address only: the live components are looked up by it, so
  // nothing is reached through a routine's own record.
  std::unordered_map<const void*, const engine::Component*> owners;
  // The map is rebuilt on every draw because its pointers hold only as long as the components
  // live.
  for (engine::Scene* scene : engine.scenes().loadedScenes())
    scene->ForEach([&](engine::GameObject& object) {
      for (const auto& c : object.components())
        owners.emplace(c.get(), c.get());
    });
  const auto routines = engine.routines().Snapshot();
  ImGui::Text("Running routines: %zu", routines.size());
  // EndTable belongs inside the branch: Dear ImGui wants it only when BeginTable returned true.
  if (ImGui::BeginTable(
          "routines", 2,
          ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingStretchProp,
          ImVec2(0, ImGui::GetTextLineHeightWithSpacing() * 7))) {
    ImGui::TableSetupColumn("routine of");
    ImGui::TableSetupColumn("waits for");
    ImGui::TableHeadersRow();
    for (const auto& w : routines) {
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      auto it = owners.find(w.owner);
      // The string made by Owner lives until the end of the whole statement, so its c_str() is
      // still valid during the call.
      ImGui::TextUnformatted(it != owners.end() ? Owner(*it->second).c_str() : "(not in a scene)");
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(WaitText(w).c_str());
    }
    ImGui::EndTable();
  }
  const auto calls = engine.invokes().Snapshot();
  // The count covers the whole snapshot, including calls with a null target, which get no row
  // below.
  ImGui::Text("Delayed calls: %zu", calls.size());
  if (ImGui::BeginTable(
          "calls", 2,
          ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingStretchProp,
          ImVec2(0, ImGui::GetTextLineHeightWithSpacing() * 7))) {
    ImGui::TableSetupColumn("call");
    ImGui::TableSetupColumn("due in");
    ImGui::TableHeadersRow();
    for (const auto& call : calls) {
      engine::Component* target = call.target.get();
      if (!target) continue;
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted((Owner(*target) + "." + call.method).c_str());
      ImGui::TableNextColumn();
      // A repeat rate of zero or less is shown as a call that comes once.
      if (call.repeatRate > 0)
        ImGui::Text("%.2f s, then every %.2f s", call.secondsLeft, call.repeatRate);
      else
        ImGui::Text("%.2f s", call.secondsLeft);
    }
    ImGui::EndTable();
  }
}

}  // namespace render
