#pragma once

#include "engine/core/type.h"

namespace silverback {

// Names the police pursuit behaviours for scene files and the console.
void RegisterPoliceTypes(engine::TypeRegistry& types);

}  // namespace silverback
