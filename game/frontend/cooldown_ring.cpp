/*
 * Times how long the button has been inactive and shows that time as the ring's fill.
 */
#include "game/frontend/cooldown_ring.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace silverback {

SB_DEFINE_COMPONENT(CooldownRing);

void CooldownRing::Update() {
  if (!ring) return;
  // Without a button set, it counts as shown and the ring stays empty.
  const bool shown = !button || button->activeSelf();
  away_ = shown ? 0 : away_ + Time().deltaTime();
  // With seconds at 3, 1.5 s away fills half the ring.
  const float fill = shown || seconds <= 0 ? 0 : std::clamp(away_ / seconds, 0.0f, 1.0f);
  if (ring->fillAmount() != fill) ring->SetFillAmount(fill);
}

}  // namespace silverback
