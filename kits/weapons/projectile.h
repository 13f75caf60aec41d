#pragma once

#include "engine/core/engine.h"

namespace kits::weapons {

// A shot: flies along its forward axis at `speed` and is spent on the first solid thing it meets
// (a collision, or a non-trigger collider entering it when it is a trigger), other than the
// object that fired it. Hitting an object tagged "Player" logs "playerDetect" and calls the
// engine's WeaponHooks::damagePlayer with `damage` before the impact. A shot that meets nothing
// is destroyed after `lifetime` seconds.
//
// With a non-kinematic rigid body the shot is given its velocity once at start and then left to
// physics; otherwise it moves its transform every frame (a kinematic body then carries it).
class Projectile final : public engine::Behaviour {
  SB_COMPONENT(Projectile, engine::Behaviour)
 public:
  static constexpr const char* kPlayerTag = "Player";

  SB_FIELD(float, damage) = 10;  // taken from the player per hit
  SB_FIELD(float, speed) = 40;   // units per second
  SB_FIELD(float, lifetime) = 5;
  // Copied where the shot lands, destroyed after `impactEffectLifetime`; may be unset.
  SB_FIELD(engine::Ref<engine::GameObject>, impactEffect);
  SB_FIELD(float, impactEffectLifetime) = 1;
  // The shooter, whose colliders the shot passes through.
  engine::Ref<engine::GameObject> owner;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool spent() const { return spent_; }

 private:
  bool MovesItself() const;
  void Hit(engine::GameObject& hitObject, engine::GameObject& colliderObject);

  bool spent_ = false;
};

}  // namespace kits::weapons
