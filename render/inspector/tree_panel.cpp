#include <imgui.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "render/inspector/panels.h"
#include "render/inspector/scene_search.h"

namespace render {

namespace {

// Found objects listed at most; the search narrows it down.
constexpr int kMostFound = 300;

// Inactive objects are drawn dimmed.
class Dimmed {
 public:
  explicit Dimmed(bool dim) : dim_(dim) {
    if (dim_) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  }
  ~Dimmed() {
    if (dim_) ImGui::PopStyleColor();
  }
  Dimmed(const Dimmed&) = delete;
  Dimmed& operator=(const Dimmed&) = delete;

 private:
  bool dim_;
};

void Node(Inspector& inspector, engine::GameObject& object) {
  const auto& children = object.transform().children();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
  if (inspector.selected() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  const std::string label = object.name() + (object.activeSelf() ? "" : " (inactive)");
  bool opened = false;
  {
    Dimmed dimmed(!object.activeInHierarchy());
    opened = ImGui::TreeNodeEx(&object, flags, "%s", label.c_str());
  }
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) inspector.Select(&object);
  if (opened && !children.empty()) {
    // The children are copied first: selecting cannot change them, but a frame may.
    const std::vector<engine::Transform*> list(children.begin(), children.end());
    for (engine::Transform* child : list)
      Node(inspector, child->gameObject());
    ImGui::TreePop();
  }
}

}  // namespace

void DrawTreePanel(Inspector& inspector) {
  auto& state = inspector.panels();
  char search[256] = {};
  state.search.copy(search, sizeof search - 1);
  ImGui::SetNextItemWidth(-1);
  if (ImGui::InputTextWithHint("##search", "search by name or path", search, sizeof search))
    state.search = search;
  ImGui::BeginChild("tree", ImVec2(0, ImGui::GetTextLineHeightWithSpacing() * 14), true);
  for (engine::Scene* scene : inspector.engine().scenes().loadedScenes()) {
    if (state.search.empty()) {
      ImGui::PushID(scene);
      if (ImGui::TreeNodeEx("##scene", ImGuiTreeNodeFlags_DefaultOpen, "%s (%zu objects)",
                            scene->name().c_str(), scene->objectCount())) {
        for (engine::GameObject* root : scene->GetRootGameObjects())
          Node(inspector, *root);
        ImGui::TreePop();
      }
      ImGui::PopID();
      continue;
    }
    int found = 0;
    scene->ForEach([&](engine::GameObject& object) {
      if (!MatchesSearch(object, state.search)) return;
      if (++found > kMostFound) return;
      ImGui::PushID(&object);
      const std::string path = scene->name() + " " + object.path();
      Dimmed dimmed(!object.activeInHierarchy());
      if (ImGui::Selectable(path.c_str(), inspector.selected() == &object))
        inspector.Select(&object);
      ImGui::PopID();
    });
    if (found > kMostFound) ImGui::TextDisabled("... %d more", found - kMostFound);
  }
  ImGui::EndChild();
}

}  // namespace render
