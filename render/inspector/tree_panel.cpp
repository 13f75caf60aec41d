/*
 * Draws the loaded scenes as nested trees while the search box is empty, and as flat lists of
 * matching objects otherwise. The selection and the revealSelection flag are shared through the
 * inspector: while the flag is set, Node opens the ancestors of the selected object, scrolls to
 * its row and clears the flag. The flat list leaves the flag alone, so a pending reveal waits
 * until the search is cleared.
 */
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
  // The choice is stored so that the destructor pops exactly when a colour was pushed; Dear
  // ImGui's style stack must stay balanced.
  explicit Dimmed(bool dim) : dim_(dim) {
    if (dim_) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  }
  ~Dimmed() {
    if (dim_) ImGui::PopStyleColor();
  }
  // A copy would pop the same colour a second time.
  Dimmed(const Dimmed&) = delete;
  Dimmed& operator=(const Dimmed&) = delete;

 private:
  bool dim_;
};

// Whether `inner` lies below `outer` in the tree.
bool Below(const engine::GameObject& inner, const engine::GameObject& outer) {
  // The walk starts at the parent, so an object does not count as below itself.
  for (const engine::Transform* t = inner.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &outer) return true;
  return false;
}

// A click in the tree selects what is in view already.
void SelectHere(Inspector& inspector, engine::GameObject& object) {
  // The flag is cleared after Select, so no request to reveal outlasts the click.
  inspector.Select(&object);
  inspector.panels().revealSelection = false;
}

void Node(Inspector& inspector, engine::GameObject& object) {
  auto& state = inspector.panels();
  engine::GameObject* selected = inspector.selected();
  // Must precede TreeNodeEx, as it acts on the next item. Each ancestor opens in turn, so the
  // recursion reaches the selected row in the same frame.
  if (state.revealSelection && selected && Below(*selected, object)) ImGui::SetNextItemOpen(true);
  const auto& children = object.transform().children();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  // A leaf pushes nothing on the tree stack, so it must not reach TreePop; the test for children
  // further down matches this one.
  if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
  if (selected == &object) flags |= ImGuiTreeNodeFlags_Selected;
  const std::string label = object.name() + (object.activeSelf() ? "" : " (inactive)");
  bool opened = false;
  {
    Dimmed dimmed(!object.activeInHierarchy());
    // The object's address is the identity, so siblings of the same name keep separate open
    // states.
    opened = ImGui::TreeNodeEx(&object, flags, "%s", label.c_str());
  }
  if (selected == &object && state.revealSelection) {
    // Scrolls to the item just drawn, so it has to follow TreeNodeEx and come before the children.
    ImGui::SetScrollHereY(0.5f);
    state.revealSelection = false;
  }
  // A click on the arrow only opens or closes the node and leaves the selection as it is.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) SelectHere(inspector, object);
  if (opened && !children.empty()) {
    // The children are copied first: selecting cannot change them, but a frame may.
    const std::vector<engine::Transform*> list(children.begin(), children.end());
    for (engine::Transform* child : list)
      Node(inspector, child->gameObject());
    ImGui::TreePop();
  }
}

}  // namespace

void DrawFilterBox(const char* id, const char* hint, std::string& text) {
  char buffer[256] = {};
  // Copies at most 255 characters; the zeroed buffer supplies the terminator. Longer text stays
  // whole until the user edits it.
  text.copy(buffer, sizeof buffer - 1);
  ImGui::SetNextItemWidth(-1);
  if (ImGui::InputTextWithHint(id, hint, buffer, sizeof buffer)) text = buffer;
}

void DrawTreePanel(Inspector& inspector) {
  auto& state = inspector.panels();
  DrawFilterBox("##search", "search by name or path", state.search);
  ImGui::BeginChild("tree", ImVec2(0, ImGui::GetTextLineHeightWithSpacing() * 14), true);
  for (engine::Scene* scene : inspector.engine().scenes().loadedScenes()) {
    if (state.search.empty()) {
      // Every scene's node has the label "##scene"; the pushed pointer keeps their identities
      // apart.
      ImGui::PushID(scene);
      if (state.revealSelection && inspector.selected() && &inspector.selected()->scene() == scene)
        ImGui::SetNextItemOpen(true);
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
      // Counting goes on past the limit so that the rest can be reported: 340 matches in a scene
      // list 300 and "... 40 more".
      if (++found > kMostFound) return;
      ImGui::PushID(&object);
      const std::string path = scene->name() + " " + object.path();
      Dimmed dimmed(!object.activeInHierarchy());
      if (ImGui::Selectable(path.c_str(), inspector.selected() == &object))
        inspector.Select(&object);  // the tree opens to it once the search is cleared
      ImGui::PopID();
    });
    if (found > kMostFound) ImGui::TextDisabled("... %d more", found - kMostFound);
  }
  // EndChild is due whatever BeginChild returned, unlike the ends of tree nodes.
  ImGui::EndChild();
}

}  // namespace render
