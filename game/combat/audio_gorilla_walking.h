#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace silverback {

// The gorilla's footstep sound; PlayFootSound is bound in the scene to its steps.
class AudioGorillaWalking : public engine::Behaviour {
  SB_COMPONENT(AudioGorillaWalking, engine::Behaviour)
 public:
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::AudioClip> clip;

  bool WantsFrameCalls() const override { return false; }
  void Fields(engine::FieldVisitor& v) override {
    v("audio", audio);
    v("clip", clip);
  }

  void PlayFootSound();
};

}  // namespace silverback
