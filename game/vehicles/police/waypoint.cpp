/*
 * Disables the marker's renderer when play starts; an object without a renderer is left as it is.
 */
#include "game/vehicles/police/waypoint.h"

#include "engine/core/game_object.h"
#include "engine/graphics/renderer.h"

namespace silverback {

SB_DEFINE_COMPONENT(Waypoint);

void Waypoint::Start() {
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

}  // namespace silverback
