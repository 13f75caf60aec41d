#include "engine/ui/selectable.h"

namespace engine {

SB_DEFINE_COMPONENT(Selectable);

}  // namespace engine
