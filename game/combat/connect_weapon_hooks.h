#pragma once

namespace engine {
class Engine;
}

namespace silverback {

// Lets the enemy weapon kit reach the gorilla's health: its projectiles hurt the gorilla through
// PlayerHealth's Health, and its aiming reads the published instance's current health (nothing
// while no PlayerHealth has started).
void ConnectWeaponHooks(engine::Engine& engine);

}  // namespace silverback
