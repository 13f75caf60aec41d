#include <imgui.h>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "render/inspector/field_text.h"
#include "render/inspector/panels.h"

namespace render {

namespace {

void TransformRows(Inspector& inspector, engine::Transform& transform) {
  const FieldEdit edit = [&](const std::string& path, const std::string& text) {
    return inspector.EditField(transform, path, text);
  };
  engine::Vector3 position = transform.localPosition();
  engine::Vector3 angles = transform.localEulerAngles();
  engine::Vector3 scale = transform.localScale();
  // Copies: the edit goes through the Transform's own calls. Local, as scene files have them.
  DrawFieldRow("position", {&position}, "position", edit);
  DrawFieldRow("rotation", {&angles}, "rotation", edit);
  DrawFieldRow("scale", {&scale}, "scale", edit);
}

struct TopRows final : engine::FieldVisitor {
  const FieldEdit& edit;
  explicit TopRows(const FieldEdit& e) : edit(e) {}
  void Visit(std::string_view name, engine::FieldRef field) override {
    DrawFieldRow(name, field, std::string(name), edit);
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
    ImGui::PushID(&component);
    std::string header = component.GetType().name();
    if (!component.enabled()) header += " (disabled)";
    if (ImGui::CollapsingHeader((header + "###component").c_str(),
                                ImGuiTreeNodeFlags_DefaultOpen)) {
      if (auto* transform = dynamic_cast<engine::Transform*>(&component)) {
        TransformRows(inspector, *transform);
      } else {
        const FieldEdit edit = [&](const std::string& path, const std::string& text) {
          return inspector.EditField(component, path, text);
        };
        TopRows rows(edit);
        component.Fields(rows);
      }
    }
    ImGui::PopID();
  }
}

void DrawClassFieldsPanel(Inspector& inspector) {
  auto& state = inspector.panels();
  char filter[128] = {};
  state.classFilter.copy(filter, sizeof filter - 1);
  ImGui::SetNextItemWidth(-1);
  if (ImGui::InputTextWithHint("##classes", "class name", filter, sizeof filter))
    state.classFilter = filter;
  engine::Engine& engine = inspector.engine();
  for (const engine::TypeInfo* type : engine.types().All()) {
    // Only a class's own class-wide fields: a base class's come under the base.
    std::vector<const engine::ClassFieldInfo*> own = type->ClassFields();
    if (type->base())
      std::erase_if(own, [base = type->base()](const engine::ClassFieldInfo* f) {
        return base->FindClassField(f->name) == f;
      });
    if (own.empty()) continue;
    if (!state.classFilter.empty() && type->name().find(state.classFilter) == std::string::npos)
      continue;
    ImGui::PushID(type);
    if (ImGui::TreeNode("##class", "%s", type->name().c_str())) {
      for (const engine::ClassFieldInfo* field : own) {
        ImGui::PushID(field);
        if (field->field) {
          const engine::FieldRef ref = field->field(engine);
          const FieldEdit edit = [&engine, &state, ref, type, field](const std::string&,
                                                                     const std::string& text) {
            std::string error = WriteFieldText(ref, text, engine);
            state.lastError = error.empty() ? "" : type->name() + "::" + field->name + ": " + error;
            return error;
          };
          DrawFieldRow(field->name, ref, field->name, edit);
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
