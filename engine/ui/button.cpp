/*
 * Runs the click calls when the button may answer, and tells whether it did.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"

namespace engine {

SB_DEFINE_COMPONENT(Button);

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke({}, &engine().log());
  return true;
}

}  // namespace engine
