#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace render {

// Samples ready to play: interleaved floats in [-1, 1].
struct Sound {
  std::shared_ptr<const std::vector<float>> samples;
  int32_t frequency = 0;
  int32_t channels = 0;

  int64_t frames() const {
    return samples && channels > 0 ? static_cast<int64_t>(samples->size()) / channels : 0;
  }
  explicit operator bool() const { return frames() > 0 && frequency > 0; }
};

}  // namespace render
