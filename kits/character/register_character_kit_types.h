#pragma once

#include "engine/core/type.h"

namespace kits::character {

// Names the character kit's creatable components, for scene files and the console.
void RegisterCharacterKitTypes(engine::TypeRegistry& types);

}  // namespace kits::character
