/*
 * Draws one row for an engine field, choosing the control by the kind of field, and calls itself
 * for the parts of lists and records. Fields are never written here: a change goes out as text,
 * with the field's dotted path, through the edit callback. Without a callback the same rows are
 * shown read-only.
 */
#include <imgui.h>

#include <vector>

#include "render/inspector/field_text.h"
#include "render/inspector/panels.h"

namespace render {

namespace {

constexpr float kNameWidth = 150;

// Draws the members of a record, adding each name to the record's path. It holds references only,
// so it must not outlive the call that makes it.
struct Rows final : engine::FieldVisitor {
  const std::string& path;
  const FieldEdit& edit;
  Rows(const std::string& p, const FieldEdit& e) : path(p), edit(e) {}
  void Visit(std::string_view name, engine::FieldRef field) override {
    DrawFieldRow(name, field, path + "." + std::string(name), edit);
  }
};

void Name(std::string_view name) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(name.data(), name.data() + name.size());
  ImGui::SameLine(kNameWidth);
  ImGui::SetNextItemWidth(-1);
}

void TextBox(const engine::FieldRef& field, const std::string& path, const FieldEdit& edit) {
  const std::string text = FieldText(field);
  // Room to type: a text of 300 bytes gets a buffer of 556, enough for 255 more and the
  // terminator.
  std::vector<char> buffer(std::max<size_t>(256, text.size() + 256), '\0');
  std::copy(text.begin(), text.end(), buffer.begin());
  if (!edit) {
    ImGui::InputText("##value", buffer.data(), buffer.size(), ImGuiInputTextFlags_ReadOnly);
    return;
  }
  if (ImGui::InputText("##value", buffer.data(), buffer.size(),
                       ImGuiInputTextFlags_EnterReturnsTrue))
    edit(path, buffer.data());
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s (Enter writes it)", path.c_str());
}

}  // namespace

void DrawFieldRow(std::string_view name, const engine::FieldRef& field, const std::string& path,
                  const FieldEdit& edit) {
  // The controls share labels such as "##value", so the path is what keeps their ImGui ids apart.
  ImGui::PushID(path.c_str());
  if (auto* list = std::get_if<engine::ListField>(&field.target)) {
    const size_t size = list->size(list->list);
    const std::string label = std::string(name) + " [" + std::to_string(size) + "]";
    if (ImGui::TreeNode("##list", "%s", label.c_str())) {
      // Elements take their index as name: the third one of "a.items" has the path "a.items.2".
      for (size_t i = 0; i < size; ++i)
        DrawFieldRow(std::to_string(i), list->element(list->list, i),
                     path + "." + std::to_string(i), edit);
      ImGui::TreePop();
    }
  } else if (auto* record = std::get_if<engine::RecordField>(&field.target)) {
    const std::string label(name);
    if (ImGui::TreeNode("##record", "%s", label.c_str())) {
      Rows rows(path, edit);
      record->visit(record->record, rows);
      ImGui::TreePop();
    }
  } else if (auto* flag = std::get_if<bool*>(&field.target)) {
    Name(name);
    // The checkbox works on a copy, so the field changes only if the callback changes it.
    bool value = **flag;
    ImGui::BeginDisabled(!edit);
    if (ImGui::Checkbox("##value", &value) && edit) edit(path, value ? "true" : "false");
    // An enum without names has nothing to choose from and falls through to the text box.
    ImGui::EndDisabled();
  } else if (auto* e = std::get_if<engine::EnumField>(&field.target); e && !e->names.empty()) {
    Name(name);
    const std::string current = FieldText(field);
    ImGui::BeginDisabled(!edit);
    if (ImGui::BeginCombo("##value", current.c_str())) {
      for (const engine::EnumName& member : e->names) {
        const std::string text(member.name);
        if (ImGui::Selectable(text.c_str(), text == current) && edit) edit(path, text);
      }
      ImGui::EndCombo();
    }
    ImGui::EndDisabled();
  } else {
    Name(name);
    TextBox(field, path, edit);
  }
  ImGui::PopID();
}

}  // namespace render
