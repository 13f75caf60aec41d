#pragma once

#include <optional>
#include <vector>

#include "app/autoplay/input_channel.h"
#include "app/autoplay/steering.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/vehicles/police/police_car_controller.h"

namespace autoplay {

// Plays a career level once play has started: walks the gorilla to the nearest of the level's
// remaining targets (or a police car close by) along the navigation mesh, attacks until it falls
// and moves on. It steers with the rig's stick and sprint button and attacks with the HUD's
// Combo and first power, takes the health offer when the health bar runs low, and works itself
// loose when a wall holds it up.
class LevelPilot {
 public:
  LevelPilot(engine::Engine& engine, InputChannel& input) : engine_(engine), input_(input) {}

  // Forgets the visit: a new visit of the gameplay scene begins.
  void Reset();
  // One frame of play; false when the combat controls are not on screen.
  bool Step();
  // Lets go of the stick and the sprint button (while panels are up).
  void LetGo();

 private:
  struct Target {
    engine::Ref<engine::GameObject> object;
    bool building = false;
  };

  std::optional<Target> ChooseTarget(engine::Vector3 gorilla) const;
  // The flat distance from the gorilla to the target's body.
  float Reach(const Target& target, engine::Vector3 gorilla) const;
  bool PolicePowerWorthIt(engine::Vector3 gorilla) const;
  void Steer(engine::Vector3 direction, bool sprint);
  void Walk(engine::Vector3 gorilla, engine::Vector3 goal, float now);
  void Press(std::string_view path);

  engine::Engine& engine_;
  InputChannel& input_;
  Target target_;
  PathFollower path_;
  float replanAt_ = 0;
  float nextCombo_ = 0;
  // Progress check: where the gorilla stood at the last check, and when the next one is due.
  engine::Vector3 checkedAt_;
  float nextCheck_ = 0;
  float looseUntil_ = 0;  // working loose from a wall until then
  int looseTries_ = 0;
  std::vector<engine::Ref<silverback::PoliceCarController>> police_;
  // The gorilla steered this frame (found by its path, not by a walk of the whole scene).
  engine::Ref<engine::GameObject> gorilla_;
  float policeSeenAt_ = -1;
};

}  // namespace autoplay
