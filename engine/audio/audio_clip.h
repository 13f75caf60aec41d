#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {

// A sound asset: its length in seconds and, when loaded from a file, its samples (interleaved
// floats in [-1, 1]). Headless runs only need the length, which is what playback is timed by.
class AudioClip final : public Object {
  SB_RECORD();

 public:
  static constexpr const char* kTypeName = "AudioClip";

  AudioClip() = default;
  AudioClip(std::string name, float lengthSeconds)
      : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}
  // The length follows from the samples: frames / frequency.
  AudioClip(std::string name, int32_t frequency, int32_t channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  // Seconds; 0 for a clip with nothing to play.
  float length() const { return length_; }
  int32_t frequency() const { return frequency_; }
  int32_t channels() const { return channels_; }
  // Sample frames per channel.
  int32_t samples() const;
  const std::vector<float>& data() const { return data_; }

 private:
  // An assets manifest sets it to the name the clip is declared under.
  SB_FIELD(std::string, name_);
  // What an assets manifest may set: a clip declared there is timed by its length.
  SB_FIELD(float, length_) = 0;
  int32_t frequency_ = 0;
  int32_t channels_ = 0;
  std::vector<float> data_;
};

}  // namespace engine
