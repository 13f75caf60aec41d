#include "kits/weapons/weapon_hooks.h"

#include <memory>

namespace kits::weapons {

WeaponHooks& WeaponHooks::Of(engine::Engine& engine) {
  if (auto* hooks = engine.GetSystem<WeaponHooks>()) return *hooks;
  auto made = std::make_unique<WeaponHooks>();
  WeaponHooks& ref = *made;
  engine.AddSystem(std::move(made));
  return ref;
}

}  // namespace kits::weapons
