#pragma once

#include <map>
#include <mutex>

#include "engine/audio/audio_backend.h"
#include "render/audio/sound.h"

namespace render {

// Adds up the voices that play: each its sound from an offset, at its volume, looping or once,
// resampled to the output's rate. Voices are started, changed and stopped from the main thread
// while the output's thread mixes, so every call takes the lock.
//
// A voice plays its sound once through and then falls silent, unless it loops; a sound shorter
// than the clip it stands for (a music loop) repeats for a looping voice.
class Mixer {
 public:
  void Start(engine::VoiceId voice, Sound sound, double offsetSeconds,
             const engine::VoiceSettings& settings);
  void Change(engine::VoiceId voice, const engine::VoiceSettings& settings);
  void Stop(engine::VoiceId voice);

  // Adds every voice into `out`: `frames` frames of `channels` interleaved samples at
  // `frequency`. Does not clear `out` first, nor clip it.
  void Mix(float* out, int frames, int channels, int frequency);

  // Voices that still have something to play.
  size_t playing() const;

 private:
  struct Voice {
    Sound sound;
    double position = 0;  // in the sound's frames
    engine::VoiceSettings settings;
  };
  mutable std::mutex mutex_;
  std::map<engine::VoiceId, Voice> voices_;
};

}  // namespace render
