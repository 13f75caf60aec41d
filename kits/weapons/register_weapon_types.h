/*
 * Declares the call that enters the kit's component types in a registry.
 */
#pragma once

#include "engine/core/type.h"

namespace kits::weapons {

void RegisterWeaponTypes(engine::TypeRegistry& types);

}  // namespace kits::weapons
