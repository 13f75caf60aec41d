/*
 * Compares each reported health with the one before and flashes on a drop.
 */
#include "game/combat/show_hit_image.h"

#include "game/effects/hit_flash.h"

namespace silverback {

SB_DEFINE_COMPONENT(ShowHitImage);

void ShowHitImage::HealthChanged(float health) {
  if (lastHealth_ && health < *lastHealth_) {
    if (hitImage) hitImage->SetActive(true);
    HitFlash::On(gameObject());  // the gorilla itself flashes too
  }
  // Kept after a heal too, so later drops count from there.
  lastHealth_ = health;
}

}  // namespace silverback
