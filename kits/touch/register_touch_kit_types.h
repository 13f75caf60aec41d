#pragma once

#include "engine/core/type.h"

namespace kits::touch {

// Names the touch kit's creatable components, for scene files and the console.
void RegisterTouchKitTypes(engine::TypeRegistry& types);

}  // namespace kits::touch
