#pragma once

#include "engine/core/type.h"

namespace silverback {

// Names the blueprint behaviours for scene files and the console.
void RegisterBlueprintTypes(engine::TypeRegistry& types);

}  // namespace silverback
