/*
 * Copies the effect with the marker's position and rotation and schedules the copy's destruction
 * at once.
 */
#include "game/vehicles/police/spwan_object.h"

namespace silverback {

SB_DEFINE_COMPONENT(SpwanObject);

void SpwanObject::SpwanThis() {
  if (!ObjectParticles || !pos) return;
  Destroy(Instantiate(*ObjectParticles, pos->position(), pos->rotation()), Time);
}

}  // namespace silverback
