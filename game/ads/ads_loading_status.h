#pragma once

#include <array>
#include <cstdint>

#include "engine/core/fields.h"
#include "kits/ads/common/placeholder.h"

namespace silverback {

// Load state of one kind of ad.
enum class AdsLoadingStatus : int32_t {
  NotLoaded = 0,
  Loading = 1,
  Loaded = 2,
  NoInventory = 3,
};

// A banner position is the advertising SDK's own enumeration.
using AdPosition = kits::ads::AdPosition;

}  // namespace silverback

namespace engine {

template <>
struct EnumNames<silverback::AdsLoadingStatus> {
  static constexpr std::array<EnumName, 4> value{{
      {"NotLoaded", 0},
      {"Loading", 1},
      {"Loaded", 2},
      {"NoInventory", 3},
  }};
};

}  // namespace engine
