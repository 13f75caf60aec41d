/*
 * Draws the selected object's components and the class-wide fields as rows of editable text. The
 * rows do not write values themselves: they call the edit function in FieldRows with a path and
 * the typed text. For a component that leads to Inspector::EditField, which records the edit; for
 * a class-wide field it leads to WriteFieldText directly. Values are read afresh each frame, so a
 * change shows up at the next draw.
 */
#include <imgui.h>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "render/inspector/field_text.h"
#include "render/inspector/panels.h"

namespace render {

namespace {

// The rows of one component: what they write goes through the inspector, which records it. A
// row that took the keyboard through the command line hands it back there once written.
FieldRows RowsOf(Inspector& inspector, engine::Component& component) {
  auto& state = inspector.panels();
  FieldRows rows;
  // The function holds references to the inspector and the component, so the rows must not be kept
  // longer than either. The keyboard goes back to the command line whether or not the write
  // worked.
  rows.edit = [&inspector, &component](const std::string& path, const std::string& text) {
    std::string error = inspector.EditField(component, path, text);
    auto& panels = inspector.panels();
    if (panels.backToCommandLine) panels.focusCommandLine = true;
    panels.backToCommandLine = false;
    return error;
  };
  const std::string prefix = component.GetType().name() + ".";
  // With focusField "Door.width", a Door gets the focus "width". The dot in the prefix keeps a
  // class Door from answering to "DoorFrame.width".
  if (state.focusField.starts_with(prefix)) rows.focus = state.focusField.substr(prefix.size());
  return rows;
}

// The rows get pointers to these locals, which are gone when the function returns, so a row must
// not keep them. A change comes back as a path and text through rows.edit.
void TransformRows(engine::Transform& transform, FieldRows& rows) {
  engine::Vector3 position = transform.localPosition();
  engine::Vector3 angles = transform.localEulerAngles();
  engine::Vector3 scale = transform.localScale();
  // Copies: the edit goes through the Transform's own calls. Local, as scene files have them.
  DrawFieldRow("position", {&position}, "position", rows);
  DrawFieldRow("rotation", {&angles}, "rotation", rows);
  DrawFieldRow("scale", {&scale}, "scale", rows);
}

// Draws a row for each field the component lists, with the field's name as the start of the path
// that an edit will carry.
struct TopRows final : engine::FieldVisitor {
  FieldRows& rows;
  explicit TopRows(FieldRows& r) : rows(r) {}
  void Visit(std::string_view name, engine::FieldRef field) override {
    DrawFieldRow(name, field, std::string(name), rows);
  }
};

}  // namespace

void DrawObjectPanel(Inspector& inspector) {
  engine::GameObject* object = inspector.selected();
  if (!object) {
    ImGui::TextDisabled("Select an object in the tree.");
    return;
  }
  ImGui::TextUnformatted(object->path().c_str());
  ImGui::Text("scene %s, %s", object->scene().name().c_str(),
              object->activeInHierarchy() ? "active"
              : object->activeSelf()      ? "inactive: a parent is off"
                                          : "inactive");
  const std::string& layerName = inspector.engine().layers().LayerToName(object->layer());
  ImGui::Text("tag %s, layer %d %s", object->tag().c_str(), object->layer(),
              layerName.empty() ? "" : ("(" + layerName + ")").c_str());
  auto& state = inspector.panels();
  if (!state.lastError.empty())
    ImGui::TextColored(ImVec4(1, 0.45f, 0.4f, 1), "%s", state.lastError.c_str());

  for (const auto& owned : object->components()) {
    engine::Component& component = *owned;
    // Two components of one class would have the same ImGui ID; the component's address keeps
    // their headers and rows apart.
    ImGui::PushID(&component);
    std::string header = component.GetType().name();
    if (!component.enabled()) header += " (disabled)";
    FieldRows rows = RowsOf(inspector, component);
    // Rows under a closed header are not drawn and could not take the keyboard, so the header is
    // opened first.
    if (!rows.focus.empty()) ImGui::SetNextItemOpen(true);
    // ImGui builds the ID from "###" onward and leaves out the text before it, so the header stays
    // open or closed as it was when " (disabled)" comes or goes.
    if (ImGui::CollapsingHeader((header + "###component").c_str(),
                                ImGuiTreeNodeFlags_DefaultOpen)) {
      if (auto* transform = dynamic_cast<engine::Transform*>(&component)) {
        TransformRows(*transform, rows);
      } else {
        TopRows visitor(rows);
        component.Fields(visitor);
      }
    }
    // Asked for once: taken now, or there is no such row to take it.
    if (state.focusField.starts_with(component.GetType().name() + ".")) state.focusField.clear();
    ImGui::PopID();
  }
}

void DrawClassFieldsPanel(Inspector& inspector) {
  auto& state = inspector.panels();
  DrawFilterBox("##classes", "class name", state.classFilter);
  engine::Engine& engine = inspector.engine();
  for (const engine::TypeInfo* type : engine.types().All()) {
    // Only a class's own class-wide fields: a base class's come under the base.
    std::vector<const engine::ClassFieldInfo*> own = type->ClassFields();
    // A field is dropped when the base finds the very same entry under its name. Entries are
    // compared by address, so a class that declares a field under a name its base uses too keeps
    // its own.
    if (type->base())
      std::erase_if(own, [base = type->base()](const engine::ClassFieldInfo* f) {
        return base->FindClassField(f->name) == f;
      });
    if (own.empty()) continue;
    // The filter matches any part of the class name, and case counts: "oor" finds "Door", "door"
    // does not.
    if (!state.classFilter.empty() && type->name().find(state.classFilter) == std::string::npos)
      continue;
    // The tree nodes share the label "##class", so the type's address is what tells them apart.
    ImGui::PushID(type);
    if (ImGui::TreeNode("##class", "%s", type->name().c_str())) {
      for (const engine::ClassFieldInfo* field : own) {
        ImGui::PushID(field);
        // A field that gives a reference gets an editable row, one that can only be read is
        // printed as text, and one with neither shows just its name.
        if (field->field) {
          const engine::FieldRef ref = field->field(engine);
          FieldRows rows;
          // ref is copied into the function, while engine and state are held by reference. This
          // write does not pass through EditField, so it adds nothing to the edit list that Save
          // hands over.
          rows.edit = [&engine, &state, ref, type, field](const std::string& path,
                                                          const std::string& text) {
            // The row's path starts with the field's name; rows inside it go further down.
            std::optional<engine::FieldRef> target = ref;
            if (path.size() > field->name.size())
              target = FindField(ref, std::string_view(path).substr(field->name.size() + 1));
            std::string error =
                target ? WriteFieldText(*target, text, engine) : "the field has no " + path;
            state.lastError = error.empty() ? "" : type->name() + "::" + path + ": " + error;
            return error;
          };
          DrawFieldRow(field->name, ref, field->name, rows);
        } else if (field->read) {
          ImGui::Text("%s  %s", field->name.c_str(), engine::ToString(field->read(engine)).c_str());
        } else {
          ImGui::TextDisabled("%s (not shown)", field->name.c_str());
        }
        ImGui::PopID();
      }
      ImGui::TreePop();
    }
    ImGui::PopID();
  }
}

}  // namespace render
