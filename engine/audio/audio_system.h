#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSource;

// Owns the audio back end and lets go of sounds once they have ended. Headless it uses the
// silent back end; the desktop front end plugs in a real one.
class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();

  AudioBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  // Source side.
  VoiceId NextVoice() { return ++lastVoice_; }
  void Track(AudioSource& source);

  void Update(double dt) override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> playing_;
  VoiceId lastVoice_ = 0;
};

}  // namespace engine
