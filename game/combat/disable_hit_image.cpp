/*
 * Starts a half-second timer at each activation, at the end of which the object deactivates
 * itself.
 */
#include "game/combat/disable_hit_image.h"

#include "engine/core/game_object.h"

namespace silverback {

SB_DEFINE_COMPONENT(DisableHitImage);

void DisableHitImage::OnEnable() {
  Invoke("DisableImage", 0.5f);
}

void DisableHitImage::DisableImage() {
  gameObject().SetActive(false);
}

}  // namespace silverback
