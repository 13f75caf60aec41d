/*
 * Runs an enemy gun frame by frame: check the player's health, find the target, aim, then fire if
 * the cooldown and range allow. The target is kept between frames and looked up again only once it
 * is gone or inactive.
 */
#include "kits/weapons/enemy_aim.h"

#include "kits/weapons/projectile.h"
#include "kits/weapons/weapon_hooks.h"

namespace kits::weapons {

using engine::GameObject;
using engine::Vector3;

SB_DEFINE_COMPONENT(EnemyAim);

void EnemyAim::Update() {
  if (const auto& health = Service<WeaponHooks>().playerHealth) {
    if (const std::optional<float> current = health(); current && *current <= 0) {
      SetEnabled(false);
      Log("down");
      return;
    }
  }

  // Counts down without a target too, so a gun that has waited long enough fires as soon as one is
  // in range.
  cooldown_ -= Time().deltaTime();
  const GameObject* player = target_.get();
  if (!player || !player->activeInHierarchy()) {
    target_ = engine().FindWithTag(kPlayerTag);
    player = target_.get();
    if (!player) return;
  }
  const Vector3 aimPoint = player->transform().position() + aimOffset;
  transform().LookAt(aimPoint);
  if (cooldown_ > 0 || Vector3::Distance(transform().position(), aimPoint) > range) return;
  // Without a shot the cooldown is not restarted.
  if (Fire(aimPoint)) cooldown_ = fireRate;
}

GameObject* EnemyAim::Fire(Vector3 aimPoint) {
  const GameObject* shotTemplate = projectile.get();
  if (!shotTemplate) return nullptr;
  const engine::Transform& from = muzzle ? *muzzle : transform();
  GameObject& shot = Instantiate(*shotTemplate, from.position(), from.rotation());
  shot.transform().LookAt(aimPoint);
  // The owner is set before the shot is activated.
  if (auto* p = shot.GetComponent<Projectile>()) p->owner = gameObject();
  shot.SetActive(true);
  return &shot;
}

}  // namespace kits::weapons
