/*
 * Defines the component's type and nothing more.
 */
#include "game/vehicles/police/object_spawner.h"

namespace silverback {

SB_DEFINE_COMPONENT(ObjectSpawner);

}  // namespace silverback
