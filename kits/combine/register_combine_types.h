/*
 * Declares the call that adds the combine kit's component to a type registry.
 */
#pragma once

#include "engine/core/type.h"

namespace kits::combine {

void RegisterCombineTypes(engine::TypeRegistry& types);

}  // namespace kits::combine
