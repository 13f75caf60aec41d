/*
 * Declares the call that makes the graphics components findable by name.
 */
#pragma once

#include "engine/core/type.h"

namespace engine {

void RegisterGraphicsTypes(TypeRegistry& types);

}  // namespace engine
