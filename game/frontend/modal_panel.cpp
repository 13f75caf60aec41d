#include "game/frontend/modal_panel.h"

namespace silverback {

SB_DEFINE_COMPONENT(ModalPanel);

void ModalPanel::OnEnable() {
  for (const auto& controls : coveredControls)
    if (controls) controls->SetActive(false);
}

void ModalPanel::OnDisable() {
  for (const auto& controls : coveredControls)
    if (controls) controls->SetActive(true);
}

}  // namespace silverback
