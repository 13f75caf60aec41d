/*
 * Defines the component, which holds only its list of buildings.
 */
#include "game/level/enable_targeted_buildings.h"

namespace silverback {

SB_DEFINE_COMPONENT(EnableTargetedBuildings);

}  // namespace silverback
