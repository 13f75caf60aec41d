/*
 * Defines the component; its fields and their defaults are in the header.
 */
#include "game/frontend/gorilla_stat.h"

namespace silverback {

SB_DEFINE_COMPONENT(GorillaStat);

}  // namespace silverback
