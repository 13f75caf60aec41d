#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace silverback {

// Runs the calls wired to `onShown` each time its object is shown, so that a scene can let other
// controls follow a panel or scene object that the game shows.
class ShownEvent : public engine::Behaviour {
  SB_COMPONENT(ShownEvent, engine::Behaviour)
 public:
  engine::Event onShown;

  bool WantsFrameCalls() const override { return false; }
  void Fields(engine::FieldVisitor& v) override { v("onShown", onShown); }

  void OnEnable() override;
};

}  // namespace silverback
