/*
 * Copies the effect with the marker's position and rotation and schedules the copy's destruction
 * straight away.
 */
#include "game/vehicles/police/torvik_spawn.h"

namespace silverback {

SB_DEFINE_COMPONENT(TorvikSpawn);

void TorvikSpawn::TorvikThis() {
  if (!ObjParticle || !Position) return;
  Destroy(Instantiate(*ObjParticle, Position->position(), Position->rotation()), Time);
}

}  // namespace silverback
