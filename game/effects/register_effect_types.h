/*
 * Declares the one call that adds the effect components to a registry.
 */
#pragma once

#include "engine/core/type.h"

namespace silverback {

void RegisterEffectTypes(engine::TypeRegistry& types);

}  // namespace silverback
