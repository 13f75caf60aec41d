#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace silverback {

// A panel or overlay drawn over controls that must not answer while it shows: each object of
// `coveredControls` is hidden when this object is shown and shown again when it hides. A
// covered object belongs to one modal panel at a time.
class ModalPanel : public engine::Behaviour {
  SB_COMPONENT(ModalPanel, engine::Behaviour)
 public:
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, coveredControls);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace silverback
