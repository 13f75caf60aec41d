#pragma once

#include "engine/core/type.h"

namespace silverback {

// Names the level-play behaviours for scene files and the console.
void RegisterLevelTypes(engine::TypeRegistry& types);

}  // namespace silverback
