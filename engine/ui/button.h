#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// A push button. Its image, if any, is a separate Image on the same object.
class Button final : public Selectable {
  SB_COMPONENT(Button, Selectable)
 public:
  SB_FIELD(Event, onClick);

  // A press by the player: runs the click calls when the button answers (see Selectable).
  // Returns whether it did.
  SB_METHOD(bool, Press)();
};

}  // namespace engine
