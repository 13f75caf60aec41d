/*
 * Turns finger presses into steering calls on the car tagged "Player", which is looked up anew for
 * each call. The set of fingers decides when steering ends: a press steers at once, and LetGo runs
 * when the last finger has gone, by lifting or by the button being disabled.
 */
#include "game/vehicles/driving/control_button_script.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/vehicles/driving/simple_car_controller.h"

namespace silverback {

SB_DEFINE_COMPONENT(ControlButtonScript);

namespace {
SimpleCarController* PlayerCar(engine::Engine& engine) {
  engine::GameObject* player = engine.FindWithTag("Player");
  return player ? player->GetComponent<SimpleCarController>() : nullptr;
}
}  // namespace

void ControlButtonScript::OnPointerDown(const engine::PointerEventData& data) {
  fingers_.insert(data.pointerId);
  Steer();
}

void ControlButtonScript::OnPointerUp(const engine::PointerEventData& data) {
  // A finger that did not press this button erases nothing, so its lift leaves the steering alone.
  if (fingers_.erase(data.pointerId) == 0 || held()) return;
  LetGo();
}

void ControlButtonScript::OnDisable() {
  if (!held()) return;
  // With the set emptied, a lift that arrives later cannot let go a second time.
  fingers_.clear();
  LetGo();
}

void ControlButtonScript::Steer() {
  SimpleCarController* car = PlayerCar(engine());
  if (!car) return;
  if (action == myAction::left)
    car->turnLeft();
  else
    car->turnRight();
}

void ControlButtonScript::LetGo() {
  for (ControlButtonScript* other : engine().FindObjectsOfType<ControlButtonScript>()) {
    if (other != this && other->held() && other->isActiveAndEnabled()) {
      other->Steer();
      return;
    }
  }
  if (SimpleCarController* car = PlayerCar(engine())) car->stopTuning();
}

}  // namespace silverback
