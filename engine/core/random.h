#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seedable random numbers; the same seed gives the same sequence on every run.
class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
  void InitState(uint32_t seed) { engine_.seed(seed); }

  // A whole number in [min, max); min when the range is empty.
  int32_t Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(
        min + static_cast<int64_t>((static_cast<uint64_t>(engine_()) * span) >> 32));
  }
  // A float in [min, max].
  float Range(float min, float max) { return min + (max - min) * value(); }
  // A float in [0, 1].
  float value() { return static_cast<float>(engine_()) / 4294967295.0f; }

 private:
  std::mt19937 engine_;
};

}  // namespace engine
