/*
 * Plays the engine's voices through an SDL output device. Voice calls go to the mixer, a starting
 * clip being looked up in the bank first; SDL's audio thread calls back for samples, which the
 * mixer adds up. Destruction closes the device before the bank and mixer go, so the last callback
 * still finds them.
 */
#include "render/audio/sdl_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "render/audio/quiet_stderr.h"

namespace render {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(ClipBank bank, std::string* error) {
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(std::move(bank)));
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &SdlAudioBackend::Fill;
  // SDL keeps this raw pointer, so the backend must stay at one address while the device is open.
  wanted.userdata = backend.get();
  SDL_AudioSpec got{};
  QuietStderr quiet;
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // The device opens paused and the callback reads these fields without a lock, so they are set
  // before it is unpaused.
  backend->device_ = device;
  backend->channels_ = got.channels;
  backend->frequency_ = got.freq;
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Waits for the mixing thread to finish its last call.
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioBackend::Fill(void* self, uint8_t* stream, int bytes) {
  auto& backend = *static_cast<SdlAudioBackend*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  // For example, 8192 bytes are 2048 floats, or 1024 stereo frames.
  const int samples = bytes / static_cast<int>(sizeof(float));
  std::fill(out, out + samples, 0.0f);
  backend.mixer_.Mix(out, samples / backend.channels_, backend.channels_, backend.frequency_);
  for (int i = 0; i < samples; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudioBackend::Start(engine::VoiceId voice, const engine::AudioClip& clip, double offset,
                            const engine::VoiceSettings& settings) {
  mixer_.Start(voice, bank_.For(clip), offset, settings);
}

void SdlAudioBackend::Change(engine::VoiceId voice, const engine::VoiceSettings& settings) {
  mixer_.Change(voice, settings);
}

void SdlAudioBackend::Stop(engine::VoiceId voice) {
  mixer_.Stop(voice);
}

}  // namespace render
