#include <imgui.h>

#include <vector>

#include "render/inspector/field_text.h"
#include "render/inspector/panels.h"

namespace render {

namespace {

constexpr float kNameWidth = 150;

struct Rows final : engine::FieldVisitor {
  const std::string& path;
  FieldRows& rows;
  Rows(const std::string& p, FieldRows& r) : path(p), rows(r) {}
  void Visit(std::string_view name, engine::FieldRef field) override {
    DrawFieldRow(name, field, path + "." + std::string(name), rows);
  }
};

// A row asked to take the keyboard does, once; the nodes above it open on the way.
void TakeFocus(const std::string& path, FieldRows& rows) {
  if (rows.focus != path) return;
  ImGui::SetKeyboardFocusHere();
  rows.focus.clear();
}
void OpenTowardsFocus(const std::string& path, const FieldRows& rows) {
  if (rows.focus.starts_with(path + ".")) ImGui::SetNextItemOpen(true);
}

void Name(std::string_view name) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(name.data(), name.data() + name.size());
  ImGui::SameLine(kNameWidth);
  ImGui::SetNextItemWidth(-1);
}

void TextBox(const engine::FieldRef& field, const std::string& path, FieldRows& rows) {
  const FieldEdit& edit = rows.edit;
  const std::string text = FieldText(field);
  std::vector<char> buffer(std::max<size_t>(256, text.size() + 256), '\0');
  std::copy(text.begin(), text.end(), buffer.begin());
  if (!edit) {
    ImGui::InputText("##value", buffer.data(), buffer.size(), ImGuiInputTextFlags_ReadOnly);
    return;
  }
  TakeFocus(path, rows);
  if (ImGui::InputText("##value", buffer.data(), buffer.size(),
                       ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll))
    edit(path, buffer.data());
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s (Enter writes it)", path.c_str());
}

}  // namespace

void DrawFieldRow(std::string_view name, const engine::FieldRef& field, const std::string& path,
                  FieldRows& rows) {
  const FieldEdit& edit = rows.edit;
  ImGui::PushID(path.c_str());
  if (auto* list = std::get_if<engine::ListField>(&field.target)) {
    const size_t size = list->size(list->list);
    const std::string label = std::string(name) + " [" + std::to_string(size) + "]";
    OpenTowardsFocus(path, rows);
    if (ImGui::TreeNode("##list", "%s", label.c_str())) {
      for (size_t i = 0; i < size; ++i)
        DrawFieldRow(std::to_string(i), list->element(list->list, i),
                     path + "." + std::to_string(i), rows);
      ImGui::TreePop();
    }
  } else if (auto* record = std::get_if<engine::RecordField>(&field.target)) {
    const std::string label(name);
    OpenTowardsFocus(path, rows);
    if (ImGui::TreeNode("##record", "%s", label.c_str())) {
      Rows visitor(path, rows);
      record->visit(record->record, visitor);
      ImGui::TreePop();
    }
  } else if (auto* flag = std::get_if<bool*>(&field.target)) {
    Name(name);
    bool value = **flag;
    ImGui::BeginDisabled(!edit);
    TakeFocus(path, rows);
    if (ImGui::Checkbox("##value", &value) && edit) edit(path, value ? "true" : "false");
    ImGui::EndDisabled();
  } else if (auto* e = std::get_if<engine::EnumField>(&field.target); e && !e->names.empty()) {
    Name(name);
    const std::string current = FieldText(field);
    ImGui::BeginDisabled(!edit);
    TakeFocus(path, rows);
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
    TextBox(field, path, rows);
  }
  ImGui::PopID();
}

}  // namespace render
