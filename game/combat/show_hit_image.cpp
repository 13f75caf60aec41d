/*
 * Compares each health with the one before and stores it either way, so after healing the next
 * drop is measured from the higher value.
 */
#include "game/combat/show_hit_image.h"

namespace silverback {

SB_DEFINE_COMPONENT(ShowHitImage);

void ShowHitImage::HealthChanged(float health) {
  if (lastHealth_ && health < *lastHealth_ && hitImage) hitImage->SetActive(true);
  lastHealth_ = health;
}

}  // namespace silverback
