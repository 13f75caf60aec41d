#pragma once

#include "engine/core/component.h"

namespace engine {

// Base of the controls a player operates. A control answers the player only while it is
// interactable, enabled and its object active.
class Selectable : public Behaviour {
  SB_COMPONENT(Selectable, Behaviour)
 public:
  SB_FIELD(bool, interactable) = true;

  SB_METHOD(void, SetInteractable)(bool value) { interactable = value; }
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

 protected:
  Selectable() = default;
};

}  // namespace engine
