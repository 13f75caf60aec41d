#pragma once

#include <map>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

// The back end of headless runs: plays nothing, but keeps the voices that would be heard, so
// tests can see what reaches the speakers.
class SilentAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    std::string clip;
    VoiceSettings settings;
  };

  void Start(VoiceId voice, const AudioClip& clip, double offset,
             const VoiceSettings& settings) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;

  const std::map<VoiceId, Voice>& voices() const { return voices_; }

 private:
  std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
