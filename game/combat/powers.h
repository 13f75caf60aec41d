#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/ui/button.h"

namespace silverback {

// One special power of the gorilla, as the scene describes it.
struct Powers {
  SB_RECORD();

  SB_FIELD(std::vector<engine::Ref<engine::AudioClip>>, audioClip);
  // The main effect, copied under `pos` when the power goes off.
  SB_FIELD(engine::Ref<engine::GameObject>, powersParticle);
  // Effects on the hands, lit during the wind-up.
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, powersParOnHand);
  SB_FIELD(engine::Ref<engine::Transform>, pos);
  // Its integer parameter "GorillaAttacks" selects the power animation.
  SB_FIELD(engine::Ref<engine::Animator>, anim);
  SB_FIELD(engine::Ref<engine::Button>, powerBtn);
  // Seconds from the press until the hand effects light, until the main effect comes, and the
  // cool-down step.
  SB_FIELD(float, powerTimeAH) = 0;
  SB_FIELD(float, powerTime) = 0;
  SB_FIELD(float, destroyTime) = 0;
  // The camera whose own object or a parent carries the ShakeCam.
  SB_FIELD(engine::Ref<engine::Camera>, cam);
};

}  // namespace silverback
