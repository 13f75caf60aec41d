/*
 * Declares the function that adds audio component types to a registry.
 */
#pragma once

#include "engine/core/type.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace engine
