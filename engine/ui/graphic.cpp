#include "engine/ui/graphic.h"

namespace engine {

SB_DEFINE_COMPONENT(Graphic);

}  // namespace engine
