/*
 * Builds a clip from interleaved samples and derives its length, which stays 0 when the frequency
 * or the channel count is not positive.
 */
#include "engine/audio/audio_clip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int32_t frequency, int32_t channels,
                     std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : 0),
      channels_(channels > 0 ? channels : 0),
      data_(std::move(samples)) {
  // For example, 88200 floats in 2 channels are 44100 frames, which last 1 second at a frequency
  // of 44100.
  if (frequency_ > 0 && channels_ > 0)
    length_ = static_cast<float>(static_cast<double>(this->samples()) / frequency_);
}

int32_t AudioClip::samples() const {
  return channels_ > 0 ? static_cast<int32_t>(data_.size() / static_cast<size_t>(channels_)) : 0;
}

}  // namespace engine
