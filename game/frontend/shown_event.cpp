/*
 * Invokes onShown from OnEnable, handing it the engine's log.
 */
#include "game/frontend/shown_event.h"

#include "engine/core/engine.h"

namespace silverback {

SB_DEFINE_COMPONENT(ShownEvent);

void ShownEvent::OnEnable() {
  onShown.Invoke({}, &engine().log());
}

}  // namespace silverback
