/*
 * Declares the call that makes the fracture kit's component known by type.
 */
#pragma once

#include "engine/core/type.h"

namespace kits::fracture {

void RegisterFractureTypes(engine::TypeRegistry& types);

}  // namespace kits::fracture
