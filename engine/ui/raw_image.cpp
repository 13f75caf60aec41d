#include "engine/ui/raw_image.h"

namespace engine {

SB_DEFINE_COMPONENT(RawImage);

}  // namespace engine
