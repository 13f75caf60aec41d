/*
 * Plays the footstep clip once for each call of PlayFootSound.
 */
#include "game/combat/audio_gorilla_walking.h"

namespace silverback {

SB_DEFINE_COMPONENT(AudioGorillaWalking);

void AudioGorillaWalking::PlayFootSound() {
  audio->PlayOneShot(clip);
}

}  // namespace silverback
