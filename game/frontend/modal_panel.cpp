/*
 * Takes a hold on the controls under the listed objects when enabled and releases the same set
 * when disabled, with held_ carrying it between the two.
 */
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
      // One entry per hold: a control reached twice through nested blocks is also released twice.
      held_.emplace_back(&control);
      control.Hold();
    });
  }
}

void ModalPanel::OnDisable() {
  for (const auto& control : held_)
    if (control) control->Release();
  held_.clear();
}

}  // namespace silverback
