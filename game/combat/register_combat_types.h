#pragma once

#include "engine/core/type.h"

namespace silverback {

// Names the gorilla-combat behaviours for scene files and the console.
void RegisterCombatTypes(engine::TypeRegistry& types);

}  // namespace silverback
