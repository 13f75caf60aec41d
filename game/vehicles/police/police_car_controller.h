#pragma once

#include <vector>

#include "engine/core/class_wide.h"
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
//
// Pursuers of a kind that chase at once keep their distance from one another: the second stops
// a car's length further out than its template says, the third two, and so on round again, so
// that those coming along one street stand in a row instead of on one spot.
class PoliceCarController : public engine::Behaviour {
  SB_COMPONENT(PoliceCarController, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::NavMeshAgent>, agent);
  SB_FIELD(engine::Ref<engine::GameObject>, player);
  SB_FIELD(bool, heli) = false;
  SB_FIELD(bool, policeCar) = false;
  SB_FIELD(std::vector<engine::Ref<kits::character::Rotator>>, wheelsRotation);

  // Those between their OnEnable and OnDisable, in the order they came: the police about, without
  // a walk through the city.
  SB_CLASS_FIELD(std::vector<engine::Ref<PoliceCarController>>, enabledOnes);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // One chase step.
  SB_METHOD(void, navigate)();
  // Stops the agent, drops its path and lets it move again.
  SB_METHOD(void, resetPlayerAI)();

  // Set by hit resolution at the first hit: from then on the vehicle is on its way to its wreck,
  // and further contacts neither count nor wreck it again.
  bool wrecked() const { return wrecked_; }
  void MarkWrecked() { wrecked_ = true; }

 private:
  void SpinWheels(float speed);

  bool wrecked_ = false;
  bool started_ = false;
};

}  // namespace silverback
