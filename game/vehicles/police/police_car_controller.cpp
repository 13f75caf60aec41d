/*
 * Steers a pursuer towards the player through its navigation agent. Enabling enters it in the
 * class-wide list and takes one from the level's car count, which disabling does not give back.
 * Start widens its stopping distance once, and Update then runs a chase step per frame as soon as
 * a player is known.
 */
#include "game/vehicles/police/police_car_controller.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/level/level_stats.h"

namespace silverback {

SB_DEFINE_COMPONENT(PoliceCarController);

namespace {
constexpr float kHeliHeight = 13;
constexpr float kWheelSpeed = 100;
// How much further out each pursuer of a kind chasing at once stands, and in how many rows.
constexpr float kRowSpacing = 5.5f;
constexpr int kRows = 3;
}  // namespace

void PoliceCarController::OnEnable() {
  enabledOnes().emplace_back(this);
  if (LevelStats::instance(engine())) LevelStats::instance(engine())->totalCar -= 1;
}

void PoliceCarController::OnDisable() {
  std::erase_if(enabledOnes(), [this](const engine::Ref<PoliceCarController>& p) {
    // Empty references are swept out along with this one.
    return !p || p.get() == this;
  });
}

void PoliceCarController::Start() {
  // Set before the agent check, so a pursuer without an agent still counts for those starting
  // later.
  started_ = true;
  if (!agent) return;
  // Those already chasing, of its kind (several may start in one frame, one after the other).
  int others = 0;
  for (const PoliceCarController* other : engine().FindObjectsOfType<PoliceCarController>())
    if (other != this && other->started_ && other->heli == heli && other->policeCar == policeCar)
      ++others;
  // The first three of a kind add 0, 5.5 and 11; the fourth finds three others, 3 % 3 is 0, and it
  // adds nothing.
  agent->SetStoppingDistance(agent->stoppingDistance() +
                             kRowSpacing * static_cast<float>(others % kRows));
}

void PoliceCarController::Update() {
  if (!player) {
    player = engine().FindWithTag("Player");
    return;
  }
  navigate();
}

void PoliceCarController::navigate() {
  if (!agent || !player) return;
  // Undoes the Stop of an earlier arrival, so the pursuer can set off again when the player moves.
  agent->Resume();
  const engine::Vector3 gorilla = player->transform().position();
  if (heli)
    agent->SetDestination(gorilla + engine::Vector3{0, kHeliHeight, 0});
  else if (policeCar)
    agent->SetDestination(gorilla);
  // The arrival tests below wait until the path is ready. The wheels keep this speed until arrival
  // sets it to 0.
  if (agent->pathPending()) {
    SpinWheels(kWheelSpeed);
    return;
  }
  if (agent->remainingDistance() > agent->stoppingDistance()) return;
  if (agent->hasPath() && agent->velocity() != engine::Vector3::zero()) return;
  transform().LookAt(gorilla);
  agent->Stop();
  SpinWheels(0);
}

void PoliceCarController::resetPlayerAI() {
  if (!agent) return;
  agent->Stop();
  agent->ResetPath();
  agent->Resume();
}

void PoliceCarController::SpinWheels(float speed) {
  for (const auto& wheel : wheelsRotation)
    if (wheel) wheel->speed.x = speed;
}

}  // namespace silverback
