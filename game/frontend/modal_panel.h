#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

namespace silverback {

// A panel that holds the screen while it is shown: the controls of the objects in `blocks`, and
// of everything below them, do not answer the player. When the panel is hidden it lets go of
// them, and they answer as their own interactable flags say, including changes the game made to
// them meanwhile. A control the game shows while the panel is up stays held.
class ModalPanel : public engine::Behaviour {
  SB_COMPONENT(ModalPanel, engine::Behaviour)
 public:
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, blocks);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Ref<engine::Selectable>> held_;
};

}  // namespace silverback
