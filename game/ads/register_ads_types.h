#pragma once

#include "engine/core/type.h"

namespace silverback {

// Names the ad behaviours for scene files and the console.
void RegisterAdsTypes(engine::TypeRegistry& types);

}  // namespace silverback
