#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/text.h"
#include "game/combat/hit_damage.h"
#include "game/combat/powers_controller.h"
#include "game/level/game_manager.h"
#include "game/level/health.h"
#include "kits/character/third_person_controller.h"
#include "kits/touch/character_rig.h"
#include "kits/traffic/traffic_spawner.h"

namespace combat_test {

using silverback::AttacksType;
using silverback::HitDamage;

// A small city for hit resolution: a floor, the gorilla with its character controller and a
// `Walking` HitDamage, the three attack volumes, the on-screen rig, the powers controller with its
// effects, a level controller that counts kills, the traffic spawner and the toon effects' parent.
// Effect templates are named after their role, so copies can be counted by name.
class CombatWorld : public ::testing::Test {
 public:
  CombatWorld();
  ~CombatWorld() override;
  // No behaviour or routine may have failed, and no requirement may have been missed, unless the
  // test took the error lines with TakeErrors.
  void TearDown() override;

  engine::GameObject& Template(const std::string& name);
  engine::GameObject& Building(const std::string& layer, std::int32_t health, bool targeted,
                               engine::Vector3 at = {30, 0, 30});
  // On "PoliceCar" it carries a PoliceCarController unless `withController` is false.
  engine::GameObject& Car(const std::string& layer, bool heli = false, bool withController = true,
                          engine::Vector3 at = {-30, 0.5f, 30});
  HitDamage& Attack(silverback::AttacksType type);

  // The gorilla's moves, as the player makes them.
  void Sprint();
  void Roll();

  void Trigger(silverback::AttacksType type, engine::GameObject& hit);
  void Touch(engine::GameObject& hit, engine::Vector3 point = {},
             engine::Vector3 normal = {0, 1, 0});

  // Copies of a template live in the active scene.
  int Copies(const std::string& name) const;
  std::vector<engine::GameObject*> CopiesOf(const std::string& name) const;
  int Kills() const { return manager->_kills; }
  int CountLogged(const std::string& line) const;
  std::vector<std::string> TakeErrors();

  engine::Engine engine;
  engine::PhysicsWorld* physics = nullptr;
  std::shared_ptr<std::vector<std::string>> errors = std::make_shared<std::vector<std::string>>();

  engine::GameObject* gorilla = nullptr;
  kits::character::ThirdPersonController* controller = nullptr;
  silverback::HitDamage* body = nullptr;
  engine::AudioSource* sound = nullptr;
  kits::touch::CharacterRig* rig = nullptr;
  engine::GameObject* attacks[4] = {};
  silverback::PowersController* powers = nullptr;
  silverback::GameManager* manager = nullptr;
  engine::GameObject* toonParent = nullptr;
  kits::traffic::TrafficSpawner* traffic = nullptr;

 private:
  void Wire(silverback::HitDamage& hit);
};

}  // namespace combat_test
