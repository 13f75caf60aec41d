#pragma once

#include <array>
#include <cstdint>

#include "engine/core/fields.h"

namespace silverback {

// Load state of one kind of ad.
enum class AdsLoadingStatus : int32_t {
  NotLoaded = 0,
  Loading = 1,
  Loaded = 2,
  NoInventory = 3,
};

// Where a banner sits on the screen; the values are the advertising SDK's.
enum class AdPosition : int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};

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

template <>
struct EnumNames<silverback::AdPosition> {
  static constexpr std::array<EnumName, 7> value{{
      {"Top", 0},
      {"Bottom", 1},
      {"TopLeft", 2},
      {"TopRight", 3},
      {"BottomLeft", 4},
      {"BottomRight", 5},
      {"Center", 6},
  }};
};

}  // namespace engine
