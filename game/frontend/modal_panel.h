#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

namespace silverback {

// A panel that holds the screen while it is shown: the controls of the objects in `blocks`, and
// of everything below them, do not answer the player. When the panel is hidden they answer as
// they did before it was shown. Being shown or hidden by code does not change a control's
// interactable flag, so a control the game shows while the panel is up stays held.
class ModalPanel : public engine::Behaviour {
  SB_COMPONENT(ModalPanel, engine::Behaviour)
 public:
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, blocks);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Each held control with the flag it had, in the order they were held.
  std::vector<std::pair<engine::Ref<engine::Selectable>, bool>> held_;
};

}  // namespace silverback
