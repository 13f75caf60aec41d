#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/fields.h"

namespace kits::ads {

// Where a banner sits on the screen.
enum class AdPosition : int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};

// A banner's size in density-independent pixels.
struct AdSize {
  int32_t width = 0;
  int32_t height = 0;

  static constexpr AdSize Banner() { return {320, 50}; }
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, Placement };

// An ad on the screen right now, for a desktop build to draw in its place: a banner view that
// is not hidden, or a full-screen ad between opening and closing.
struct PlaceholderAd {
  uint64_t id = 0;
  std::string network;
  std::string adUnitId;
  AdFormat format = AdFormat::Banner;
  bool fullScreen = false;
  AdSize size;                            // banners
  AdPosition position = AdPosition::Top;  // banners
  bool filled = false;                    // a banner whose load failed shows empty
  bool testMode = false;
};

}  // namespace kits::ads

template <>
struct engine::EnumNames<kits::ads::AdPosition> {
  static constexpr std::array<EnumName, 7> value{{{"Top", 0},
                                                  {"Bottom", 1},
                                                  {"TopLeft", 2},
                                                  {"TopRight", 3},
                                                  {"BottomLeft", 4},
                                                  {"BottomRight", 5},
                                                  {"Center", 6}}};
};
