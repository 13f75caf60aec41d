/*
 * Opens a timed hit window: Swing enables the object's colliders and schedules EndSwing, which
 * disables them again, while Awake makes sure they start off.
 */
#include "game/combat/attack_swing.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace silverback {

SB_DEFINE_COMPONENT(AttackSwing);

void AttackSwing::Awake() {
  SetColliders(false);
}

void AttackSwing::OnEnable() {
  if (swingOnEnable) Swing();
}

void AttackSwing::Swing() {
  SetColliders(true);
  swinging_ = true;
  // Drops the end still pending from an earlier swing. With a swingTime of 0.3, a second Swing at
  // 0.2 s would otherwise end at 0.3 s instead of 0.5 s.
  CancelInvoke("EndSwing");
  Invoke("EndSwing", swingTime);
}

void AttackSwing::EndSwing() {
  SetColliders(false);
  swinging_ = false;
}

void AttackSwing::SetColliders(bool on) {
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>())
    collider->SetEnabled(on);
}

}  // namespace silverback
