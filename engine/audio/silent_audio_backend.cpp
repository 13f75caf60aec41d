/*
 * Mirrors the start, change and stop calls into a map by voice id, so it holds the voices not yet
 * stopped.
 */
#include "engine/audio/silent_audio_backend.h"

#include "engine/audio/audio_clip.h"

namespace engine {

void SilentAudioBackend::Start(VoiceId voice, const AudioClip& clip, double /*offset*/,
                               const VoiceSettings& settings) {
  voices_[voice] = Voice{clip.name(), settings};
}

void SilentAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
  // A change for an unknown voice is ignored instead of creating an entry.
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.settings = settings;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  voices_.erase(voice);
}

}  // namespace engine
