#pragma once

#include "engine/core/type.h"

namespace silverback {

// Names the front-end behaviours for scene files and the console.
void RegisterFrontendTypes(engine::TypeRegistry& types);

}  // namespace silverback
