/*
 * Defines the component, which carries data and has no behaviour.
 */
#include "game/level/on_destroy_building.h"

namespace silverback {

SB_DEFINE_COMPONENT(OnDestroyBuilding);

}  // namespace silverback
