#include "game/combat/audio_gorilla_walking.h"

namespace silverback {

SB_DEFINE_COMPONENT(AudioGorillaWalking) {
  methods.Add("PlayFootSound", &AudioGorillaWalking::PlayFootSound);
}

void AudioGorillaWalking::PlayFootSound() {
  audio->PlayOneShot(clip);
}

}  // namespace silverback
