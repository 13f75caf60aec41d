#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "render/audio/clip_bank.h"
#include "render/audio/mixer.h"

namespace render {

// The engine's voices through SDL2's audio: a device that mixes them on its own thread.
class SdlAudioBackend final : public engine::AudioBackend {
 public:
  // The default output device, or null (with `error` saying why) when there is none; the game
  // then stays silent. SDL's audio must be initialised.
  static std::unique_ptr<SdlAudioBackend> Open(ClipBank bank, std::string* error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Start(engine::VoiceId voice, const engine::AudioClip& clip, double offset,
             const engine::VoiceSettings& settings) override;
  void Change(engine::VoiceId voice, const engine::VoiceSettings& settings) override;
  void Stop(engine::VoiceId voice) override;

 private:
  explicit SdlAudioBackend(ClipBank bank) : bank_(std::move(bank)) {}
  static void Fill(void* self, uint8_t* stream, int bytes);

  ClipBank bank_;
  Mixer mixer_;
  uint32_t device_ = 0;
  int channels_ = 2;
  int frequency_ = 44100;
};

}  // namespace render
