/*
 * Defines the component alone; pointState holds data and has no logic.
 */
#include "game/combat/point_state.h"

namespace silverback {

SB_DEFINE_COMPONENT(pointState);

}  // namespace silverback
