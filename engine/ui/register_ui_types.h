#pragma once

#include "engine/core/type.h"

namespace engine {

// Names the widget classes for scene files and the console.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace engine
