/*
 * Draws the selected object's colliders, the navigation mesh and the agents' paths as 2D lines
 * over the 3D view. DrawOverlayPanel sets two switches in the inspector's panel state, and
 * DrawOverlays reads them and builds one Pen for the frame. The drawing functions hand world-space
 * segments to that Pen, which projects them and drops what is behind the eye. DrawOverlays has to
 * run inside a Dear ImGui frame, since the Pen adds to that frame's background list.
 */
#include <imgui.h>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "render/inspector/overlay_lines.h"
#include "render/inspector/panels.h"
#include "render/scene/scene_collector.h"

namespace render {

namespace {

constexpr ImU32 kColliderColour = IM_COL32(90, 255, 120, 255);
constexpr ImU32 kTriggerColour = IM_COL32(255, 220, 60, 255);
constexpr ImU32 kMeshColour = IM_COL32(70, 170, 255, 110);
constexpr ImU32 kPathColour = IM_COL32(255, 80, 200, 255);
// The mesh is drawn this far around the eye: farther, its lines only crowd the view.
constexpr float kMeshReach = 120;

// Holds a bare pointer to a draw list that Dear ImGui owns and a matrix of one view, so a Pen is
// made anew for each frame.
class Pen {
 public:
  explicit Pen(const SceneView& view)
      : viewProjection_(view.projection * view.view),
        size_(ImGui::GetIO().DisplaySize),
        list_(ImGui::GetBackgroundDrawList()) {}

  void Line(const Segment3& s, ImU32 colour, float thickness = 1.5f) {
    if (auto p = ProjectSegment(viewProjection_, s, size_.x, size_.y))
      list_->AddLine({p->first.x, p->first.y}, {p->second.x, p->second.y}, colour, thickness);
  }
  void Label(engine::Vector3 at, ImU32 colour, const std::string& text) {
    // A segment of no length borrows ProjectSegment's test for points behind the eye; both ends
    // give the same pixel.
    if (auto p = ProjectSegment(viewProjection_, {at, at}, size_.x, size_.y))
      list_->AddText({p->first.x + 4, p->first.y - 4}, colour, text.c_str());
  }

 private:
  Mat4 viewProjection_;
  ImVec2 size_;
  ImDrawList* list_;
};

void DrawSelection(Inspector& inspector, Pen& pen) {
  engine::GameObject* object = inspector.selected();
  if (!object) return;
  const std::string& layer = inspector.engine().layers().LayerToName(object->layer());
  bool labelled = false;
  for (const auto& c : object->components()) {
    // An object may carry several colliders: all are outlined, but only the first gets the label,
    // so that texts don't pile up.
    auto* collider = dynamic_cast<engine::Collider*>(c.get());
    if (!collider) continue;
    const bool on = object->activeInHierarchy() && collider->enabled();
    ImU32 colour = collider->isTrigger() ? kTriggerColour : kColliderColour;
    // Swaps the alpha in the top byte for 0x60, 96 of 255, and keeps the hue: a collider that is
    // off looks faint.
    if (!on) colour = (colour & 0x00ffffffu) | 0x60000000u;
    for (const Segment3& s : ColliderOutline(*collider))
      pen.Line(s, colour);
    if (!labelled) {
      pen.Label(collider->worldCenter(), colour,
                "layer " + std::to_string(object->layer()) + (layer.empty() ? "" : " " + layer) +
                    (collider->isTrigger() ? ", trigger" : ""));
      labelled = true;
    }
  }
}

void DrawNavigation(Inspector& inspector, Pen& pen, engine::Vector3 eye) {
  engine::Engine& engine = inspector.engine();
  auto* nav = engine.FindService<engine::NavMesh>();
  if (!nav) return;
  const std::vector<engine::Vector3> triangles = nav->SurfaceTriangles();
  // Three points in a row make a triangle; the bound i + 2 ignores an incomplete one at the end.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    // The distance is measured to the triangle's first corner alone.
    if (engine::Vector3::Distance(triangles[i], eye) > kMeshReach) continue;
    for (size_t k = 0; k < 3; ++k)
      pen.Line({triangles[i + k], triangles[i + (k + 1) % 3]}, kMeshColour, 1);
  }
  for (engine::Scene* scene : engine.scenes().loadedScenes())
    scene->ForEach([&](engine::GameObject& object) {
      if (!object.activeInHierarchy()) return;
      for (auto* agent : object.GetComponents<engine::NavMeshAgent>()) {
        if (!agent->enabled() || !agent->hasPath()) continue;
        const engine::Vector3 from = object.transform().position();
        // The path is worked out afresh from where the object stands now, not read from the agent.
        auto corners = nav->CalculatePath(from, agent->destination());
        // Without a calculated path the loop below has one corner, the destination, and draws a
        // straight line to it.
        engine::Vector3 at = from;
        for (const engine::Vector3& corner :
             corners ? *corners : std::vector{agent->destination()}) {
          pen.Line({at, corner}, kPathColour, 2.5f);
          at = corner;
        }
      }
    });
}

}  // namespace

void DrawOverlayPanel(Inspector& inspector) {
  auto& state = inspector.panels();
  ImGui::Checkbox("the selection's collider and physics layer", &state.showCollider);
  ImGui::Checkbox("the navigation mesh and pursuers' paths", &state.showNavigation);
}

void DrawOverlays(Inspector& inspector, const SceneView& view) {
  if (!view.hasCamera) return;
  auto& state = inspector.panels();
  Pen pen(view);
  // Navigation goes first so that the selection's lines lie on top of the mesh.
  if (state.showNavigation) DrawNavigation(inspector, pen, view.eye);
  if (state.showCollider) DrawSelection(inspector, pen);
}

}  // namespace render
