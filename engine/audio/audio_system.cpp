/*
 * Keeps a list of sources with sounds under way, so that each update can release what has ended
 * and drop sources that are gone or have nothing left.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Null selects the silent back end, so backend() always has an object to return.
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::Track(AudioSource& source) {
  Ref<AudioSource> ref(source);
  if (std::find(playing_.begin(), playing_.end(), ref) == playing_.end()) playing_.push_back(ref);
}

void AudioSystem::Update(double /*dt*/) {
  std::erase_if(playing_, [](const Ref<AudioSource>& s) { return !s || !s->ReleaseEnded(); });
}

}  // namespace engine
