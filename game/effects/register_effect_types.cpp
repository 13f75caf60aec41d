/*
 * Registers the effect components with the type registry the caller passes in, and keeps no state
 * of its own.
 */
#include "game/effects/register_effect_types.h"

#include "game/effects/camera_shake_on_enable.h"
#include "game/effects/effect_growth.h"
#include "game/effects/face_camera.h"
#include "game/effects/hit_flash.h"
#include "game/effects/score_popup.h"
#include "game/effects/wreck_landing.h"

namespace silverback {

// A new effect component needs its own line here to be registered by this call.
void RegisterEffectTypes(engine::TypeRegistry& types) {
  types.Add<HitFlash>();
  types.Add<ScorePopup>();
  types.Add<EffectGrowth>();
  types.Add<FaceCamera>();
  types.Add<CameraShakeOnEnable>();
  types.Add<WreckLanding>();
}

}  // namespace silverback
