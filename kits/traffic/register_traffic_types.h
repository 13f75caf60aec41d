/*
 * Declares the call that makes the traffic kit's components known by type.
 */
#pragma once

#include "engine/core/type.h"

namespace kits::traffic {

void RegisterTrafficTypes(engine::TypeRegistry& types);

}  // namespace kits::traffic
