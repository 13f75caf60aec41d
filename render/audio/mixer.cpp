/*
 * Keeps a map of voices and adds them, resampled, into the output buffer. Start turns an offset in
 * seconds into a position in the sound's own frames; Mix advances it by a fractional step per
 * output frame and erases voices that run out. Change and Stop do nothing for a voice that has
 * already ended.
 */
#include "render/audio/mixer.h"

#include <cmath>

namespace render {

void Mixer::Start(engine::VoiceId voice, Sound sound, double offsetSeconds,
                  const engine::VoiceSettings& settings) {
  if (!sound) return;
  double position = offsetSeconds * sound.frequency;
  const auto frames = static_cast<double>(sound.frames());
  // A looping voice wraps its offset: 5 seconds into a 2 second sound starts at 1 second. Without
  // looping, an offset past the end starts no voice.
  if (settings.loop) position = std::fmod(position, frames);
  if (position >= frames) return;
  std::lock_guard lock(mutex_);
  voices_[voice] = Voice{std::move(sound), position, settings};
}

void Mixer::Change(engine::VoiceId voice, const engine::VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.settings = settings;
}

void Mixer::Stop(engine::VoiceId voice) {
  std::lock_guard lock(mutex_);
  voices_.erase(voice);
}

size_t Mixer::playing() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void Mixer::Mix(float* out, int frames, int channels, int frequency) {
  std::lock_guard lock(mutex_);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const std::vector<float>& data = *v.sound.samples;
    const int64_t length = v.sound.frames();
    const int from = v.sound.channels;
    // A 22050 Hz sound in a 44100 Hz output moves half a frame per output frame, so every other
    // output frame is interpolated midway.
    const double step = static_cast<double>(v.sound.frequency) / frequency;
    const float volume = v.settings.volume;
    bool ended = false;
    // A paused voice keeps its position and its place in the map, so playing() still counts it.
    if (!v.settings.paused) {
      for (int f = 0; f < frames && !ended; ++f) {
        const auto i = static_cast<int64_t>(v.position);
        const auto t = static_cast<float>(v.position - static_cast<double>(i));
        // The frame to blend towards: past the last one, a loop takes the first, which smooths the
        // seam, and a single play repeats the last, which keeps the index in range.
        const int64_t j = i + 1 < length ? i + 1 : (v.settings.loop ? 0 : i);
        for (int c = 0; c < channels; ++c) {
          // Mono goes to every output channel; other sounds repeat their channels in turn.
          const int source = from == 1 ? 0 : c % from;
          const float a = data[static_cast<size_t>(i * from + source)];
          const float b = data[static_cast<size_t>(j * from + source)];
          out[f * channels + c] += (a + (b - a) * t) * volume;
        }
        v.position += step;
        if (v.position >= static_cast<double>(length)) {
          // Wrapping with fmod instead of resetting to 0 keeps the fraction overshot, so loops
          // hold their timing.
          if (v.settings.loop)
            v.position = std::fmod(v.position, static_cast<double>(length));
          else
            ended = true;
        }
      }
    }
    it = ended ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace render
