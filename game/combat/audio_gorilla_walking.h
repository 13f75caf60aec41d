#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace silverback {

// The gorilla's footstep sound; PlayFootSound is bound in the scene to its steps.
class AudioGorillaWalking : public engine::Behaviour {
  SB_COMPONENT(AudioGorillaWalking, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::AudioSource>, audio);
  SB_FIELD(engine::Ref<engine::AudioClip>, clip);

  SB_METHOD(void, PlayFootSound)();
};

}  // namespace silverback
