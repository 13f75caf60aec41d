#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

// Base of the controls a player operates. A control answers the player only while it is
// interactable, not held, enabled and its object active.
class Selectable : public Behaviour {
  SB_COMPONENT(Selectable, Behaviour)
 public:
  SB_FIELD(bool, interactable) = true;

  SB_METHOD(void, SetInteractable)(bool value) { interactable = value; }
  // A control of a scene that is still arriving answers from the scene's first frame on.
  bool IsInteractable() const {
    return interactable && holds_ == 0 && isActiveAndEnabled() && !gameObject().scene().arriving();
  }

  // Something in front of the control (a panel over it) keeps it from answering until it lets
  // go; holds count, and leave the interactable flag as code sets it meanwhile.
  void Hold() { ++holds_; }
  void Release() {
    if (holds_ > 0) --holds_;
  }
  bool held() const { return holds_ > 0; }

 protected:
  Selectable() = default;

 private:
  int holds_ = 0;
};

}  // namespace engine
