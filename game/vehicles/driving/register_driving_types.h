#pragma once

#include "engine/core/type.h"

namespace silverback {

// Names the driving mode's behaviours for scene files and the console.
void RegisterDrivingTypes(engine::TypeRegistry& types);

}  // namespace silverback
