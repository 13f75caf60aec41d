/*
 * Adds the audio source component to the given type registry.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_source.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) {
  types.Add<AudioSource>();
}

}  // namespace engine
