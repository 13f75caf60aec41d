#include "game/frontend/modal_panel.h"

#include "engine/core/transform.h"

namespace silverback {

SB_DEFINE_COMPONENT(ModalPanel);

namespace {

void ForEachSelectable(engine::GameObject& object, const auto& visit) {
  for (engine::Selectable* control : object.GetComponents<engine::Selectable>())
    visit(*control);
  for (engine::Transform* child : object.transform().children())
    ForEachSelectable(child->gameObject(), visit);
}

}  // namespace

void ModalPanel::OnEnable() {
  held_.clear();
  for (const auto& object : blocks) {
    if (!object) continue;
    ForEachSelectable(*object, [this](engine::Selectable& control) {
      held_.emplace_back(&control, control.interactable);
      control.SetInteractable(false);
    });
  }
}

void ModalPanel::OnDisable() {
  // Backwards, so a control listed twice gets back the flag it had before the first.
  for (auto it = held_.rbegin(); it != held_.rend(); ++it)
    if (it->first) it->first->SetInteractable(it->second);
  held_.clear();
}

}  // namespace silverback
