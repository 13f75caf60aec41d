#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace silverback {

// Runs the calls wired to `onShown` each time its object is shown, so that a scene can let other
// controls follow a panel or scene object that the game shows.
class ShownEvent : public engine::Behaviour {
  SB_COMPONENT(ShownEvent, engine::Behaviour)
 public:
  SB_FIELD(engine::Event, onShown);

  void OnEnable() override;
};

}  // namespace silverback
