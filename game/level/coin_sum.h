#pragma once

#include <cstdint>
#include <limits>

namespace silverback {

// Adds two counters (coins, kills, medikits) without wrapping: a sum past the 32-bit range stays
// at its edge, so a huge reward can never turn a balance negative.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  if (sum > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace silverback
