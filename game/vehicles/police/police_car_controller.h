#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "kits/character/rotator.h"

namespace silverback {

// A police car or helicopter chasing the gorilla over the navigation mesh. It finds the object
// tagged "Player" first, one look-up a frame; from then on it asks for a path to the gorilla
// (a helicopter to 13 units above it) every frame, spins its wheels while the path is worked out
// and, once arrived and standing, faces the gorilla and stops until it moves away again. Each
// time it becomes active it uses up one pursuer of the level's police budget.
class PoliceCarController : public engine::Behaviour {
  SB_COMPONENT(PoliceCarController, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::NavMeshAgent>, agent);
  SB_FIELD(engine::Ref<engine::GameObject>, player);
  SB_FIELD(bool, heli) = false;
  SB_FIELD(bool, policeCar) = false;
  SB_FIELD(std::vector<engine::Ref<kits::character::Rotator>>, wheelsRotation);

  void OnEnable() override;
  void Update() override;

  // One chase step.
  SB_METHOD(void, navigate)();
  // Stops the agent, drops its path and lets it move again.
  SB_METHOD(void, resetPlayerAI)();

 private:
  void SpinWheels(float speed);
};

}  // namespace silverback
