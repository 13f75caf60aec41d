/*
 * Reads the radius once at the start to fix the tween's target, so a radius of 2 ends at 8. The
 * delayed call looks the collider up again and does nothing if it is gone.
 */
#include "game/combat/increase_collider_size.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace silverback {

SB_DEFINE_COMPONENT(IncreaseColliderSize);

void IncreaseColliderSize::Start() {
  sc = GetComponent<engine::SphereCollider>();
  const float r = sc->radius();
  engine::TweenFloat(
      *this, [this] { return sc->radius(); }, [this](float x) { IncreaseSize(x); }, r + 6, 0.6f);
  Invoke("DisableCollider", 2);
}

void IncreaseColliderSize::DisableCollider() {
  if (auto* collider = GetComponent<engine::SphereCollider>()) collider->SetEnabled(false);
}

}  // namespace silverback
