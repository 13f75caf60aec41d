/*
 * Spends a shot on the first thing it hits. Both physics callbacks reduce their contact to two
 * objects, the one hit and the one holding the collider, and pass them to Hit, which runs the
 * damage hook, the impact effect and the removal in that order. Hit and Update share spent_, so a
 * spent shot neither hits twice nor moves itself.
 */
#include "kits/weapons/projectile.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/weapons/weapon_hooks.h"

namespace kits::weapons {

using engine::GameObject;

SB_DEFINE_COMPONENT(Projectile);

bool Projectile::MovesItself() const {
  const auto* body = GetComponent<engine::Rigidbody>();
  return !body || body->isKinematic();
}

void Projectile::Start() {
  Destroy(gameObject(), lifetime);
  if (!MovesItself()) GetComponent<engine::Rigidbody>()->SetVelocity(transform().forward() * speed);
}

void Projectile::Update() {
  if (!spent_ && MovesItself())
    transform().Translate(transform().forward() * (speed * Time().deltaTime()));
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
  GameObject* hit = collision.gameObject.get();
  engine::Collider* collider = collision.collider.get();
  if (!hit) return;
  Hit(*hit, collider ? collider->gameObject() : *hit);
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
  if (other.isTrigger()) return;
  engine::Rigidbody* body = other.attachedRigidbody();
  Hit(body ? body->gameObject() : other.gameObject(), other.gameObject());
}

void Projectile::Hit(GameObject& hitObject, GameObject& colliderObject) {
  if (spent_) return;
  // Returning before spent_ is set lets the shot fly on after touching its shooter's hierarchy.
  if (const GameObject* shooter = owner.get();
      shooter && colliderObject.transform().IsChildOf(shooter->transform()))
    return;
  // Set before the hook and the effect run, so a further contact returns at the top.
  spent_ = true;

  // Either tag is enough: a tagged child collider on an untagged body still counts.
  if (hitObject.CompareTag(kPlayerTag) || colliderObject.CompareTag(kPlayerTag)) {
    Log("playerDetect");
    if (auto& hurt = Service<WeaponHooks>().damagePlayer) hurt(damage);
  }
  if (const GameObject* effect = impactEffect.get()) {
    GameObject& copy = Instantiate(*effect, transform().position(), transform().rotation());
    copy.SetActive(true);
    Destroy(copy, impactEffectLifetime);
  }
  gameObject().SetActive(false);
  Destroy(gameObject());
}

}  // namespace kits::weapons
