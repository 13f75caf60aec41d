#include "app/autoplay/level_pilot.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/autoplay/screen.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "game/level/level_stats.h"
#include "game/vehicles/police/police_car_controller.h"
#include "kits/character/third_person_controller.h"

namespace autoplay {

namespace {

namespace hud = screen::hud;

constexpr const char* kSprint = "Sprint";
// Close enough to a building's wall (flat distance from the gorilla's centre) to smash it.
constexpr float kBuildingReach = 2.2f;
// Close enough to a police car's body to smash it; and how near a car must be to go after it.
constexpr float kCarReach = 2.5f;
constexpr float kCarInterest = 30.0f;
// The first power's shockwave reaches this far around the gorilla (a little inside its 18 m).
constexpr float kShockwaveReach = 16.5f;
constexpr float kComboEvery = 0.45f;
constexpr float kLookAroundEvery = 0.25f;
constexpr float kReplanEvery = 1.0f;
// Progress check: less than this in a second is being held up.
constexpr float kCheckEvery = 1.0f;
constexpr float kLeastProgress = 1.0f;
constexpr float kLooseFor = 1.2f;
// The health offer is taken below this fill of the health bar.
constexpr float kLowHealth = 0.4f;

// The footprint of an object's box collider: centre and half size, flat.
bool Footprint(const engine::GameObject& object, engine::Vector3& center, engine::Vector3& half) {
  const auto* box = object.GetComponent<engine::BoxCollider>();
  if (!box) return false;
  center = box->worldCenter();
  half = engine::Vector3::Scale(box->size(), box->worldScale()) * 0.5f;
  return true;
}

}  // namespace

void LevelPilot::Reset() {
  target_ = {};
  path_.Clear();
  replanAt_ = nextCombo_ = nextCheck_ = looseUntil_ = 0;
  police_.clear();
  policeSeenAt_ = -1;
  looseTries_ = 0;
}

void LevelPilot::Press(std::string_view path) {
  input_.Give(Input::Press(std::string(path)));
}

void LevelPilot::LetGo() {
  kits::touch::CharacterRig* rig = input_.Rig();
  if (!rig) return;
  if (rig->joystickValue().magnitude() > 0) input_.Give(Input::Stick(0, 0));
  if (rig->IsButtonHeld(kSprint)) input_.Give(Input::Release(kSprint));
}

void LevelPilot::Steer(engine::Vector3 direction, bool sprint) {
  // While a power winds up the controls are away; a person's thumb waits for them.
  kits::touch::CharacterRig* rig = input_.Rig();
  if (!rig) return;
  // The stick is read in the heading the controller steers by (the camera's, as it was when
  // the stick was pushed).
  const engine::GameObject* camera = screen::Shown(engine_, hud::kCamera);
  float yaw = camera ? camera->transform().eulerAngles().y : 0;
  if (engine::GameObject* player = gorilla_.get())
    if (auto* controller = player->GetComponent<kits::character::ThirdPersonController>())
      yaw = controller->steeringHeading();
  const engine::Vector2 stick = StickToward(direction, yaw);
  if ((stick - rig->joystickValue()).magnitude() > 0.05f)
    input_.Give(Input::Stick(stick.x, stick.y));
  if (sprint != rig->IsButtonHeld(kSprint))
    input_.Give(sprint ? Input::Hold(kSprint) : Input::Release(kSprint));
}

std::optional<LevelPilot::Target> LevelPilot::ChooseTarget(engine::Vector3 gorilla) const {
  std::optional<Target> best;
  float bestDistance = std::numeric_limits<float>::max();
  auto consider = [&](engine::GameObject& object, bool building, float distance) {
    if (distance < bestDistance) {
      bestDistance = distance;
      best = Target{engine::Ref<engine::GameObject>(object), building};
    }
  };
  // The level's marked targets still standing.
  if (const silverback::LevelStats* level = silverback::LevelStats::instance(engine_).get())
    for (const engine::Ref<engine::GameObject>& building : level->Buildings)
      if (engine::GameObject* b = building.get(); b && b->activeInHierarchy())
        consider(*b, true,
                 (engine::Vector3::Flat(b->transform().position()) - engine::Vector3::Flat(gorilla))
                     .magnitude());
  // A police car close by counts as much and is on the way.
  for (const engine::Ref<silverback::PoliceCarController>& seen : police_) {
    const silverback::PoliceCarController* police = seen.get();
    if (!police || !police->isActiveAndEnabled() || police->heli) continue;
    const float distance =
        (engine::Vector3::Flat(police->transform().position()) - engine::Vector3::Flat(gorilla))
            .magnitude();
    if (distance < kCarInterest) consider(police->gameObject(), false, distance);
  }
  return best;
}

float LevelPilot::Reach(const Target& target, engine::Vector3 gorilla) const {
  engine::Vector3 center, half;
  if (!Footprint(*target.object, center, half))
    return (engine::Vector3::Flat(target.object->transform().position()) -
            engine::Vector3::Flat(gorilla))
        .magnitude();
  return FlatDistanceToBox(gorilla, center, half);
}

bool LevelPilot::PolicePowerWorthIt(engine::Vector3 gorilla) const {
  for (const engine::Ref<silverback::PoliceCarController>& seen : police_)
    if (const auto* police = seen.get();
        police && police->isActiveAndEnabled() &&
        engine::Vector3::Distance(police->transform().position(), gorilla) < kShockwaveReach)
      return true;
  return false;
}

void LevelPilot::Walk(engine::Vector3 gorilla, engine::Vector3 goal, float now) {
  // Held up by a wall: sprint straight at the target for a moment (the city's buildings fall
  // to a sprinting gorilla), and the next time step aside instead.
  if (now >= nextCheck_) {
    const bool heldUp =
        (engine::Vector3::Flat(gorilla) - engine::Vector3::Flat(checkedAt_)).magnitude() <
        kLeastProgress;
    if (heldUp && nextCheck_ > 0 && now >= looseUntil_) {
      looseUntil_ = now + kLooseFor;
      ++looseTries_;
    } else if (!heldUp) {
      looseTries_ = 0;
    }
    checkedAt_ = gorilla;
    nextCheck_ = now + kCheckEvery;
  }
  const std::optional<engine::Vector3> straight = FlatDirection(gorilla, goal);
  if (now < looseUntil_ && straight) {
    engine::Vector3 way = *straight;
    if (looseTries_ % 2 == 0) way = engine::Vector3::Cross(engine::Vector3::up(), way);
    Steer(way, true);
    replanAt_ = looseUntil_;
    return;
  }
  if (path_.empty() || now >= replanAt_) {
    path_.Plan(engine_.Service<engine::NavMesh>(), gorilla, goal);
    replanAt_ = now + kReplanEvery;
  }
  std::optional<engine::Vector3> heading = path_.Heading(gorilla);
  if (!heading) heading = straight;  // the path's end is as near as the mesh goes
  if (!heading) return;
  const float left = (engine::Vector3::Flat(goal) - engine::Vector3::Flat(gorilla)).magnitude();
  Steer(*heading, left > 12);
}

bool LevelPilot::Step() {
  if (!screen::IsShown(engine_, hud::kCombatControls)) return false;
  engine::GameObject* gorilla = screen::Shown(engine_, hud::kGorilla);
  if (!gorilla) return false;
  gorilla_ = engine::Ref<engine::GameObject>(*gorilla);
  const engine::Vector3 at = gorilla->transform().position();
  const float now = engine_.time().time();
  // The police about, a few times a second.
  if (now >= policeSeenAt_ + kLookAroundEvery || now < policeSeenAt_) {
    police_ = silverback::PoliceCarController::enabledOnes(engine_);
    policeSeenAt_ = now;
  }

  if (screen::FillOf(engine_, hud::kHealthBar, 1) < kLowHealth &&
      screen::CanPress(engine_, hud::kHealthUp)) {
    LetGo();
    Press(hud::kHealthUp);
    return true;
  }

  if (!target_.object || !target_.object->activeInHierarchy() || !target_.building) {
    std::optional<Target> next = ChooseTarget(at);
    if (!next) {
      LetGo();
      if (PolicePowerWorthIt(at) && screen::CanPress(engine_, hud::kPower0)) Press(hud::kPower0);
      return true;
    }
    if (!(next->object == target_.object)) {
      path_.Clear();
      looseTries_ = 0;
    }
    target_ = *next;
  }

  const float reach = Reach(target_, at);
  const bool inReach = reach <= (target_.building ? kBuildingReach : kCarReach);
  if (screen::CanPress(engine_, hud::kPower0) &&
      ((target_.building && reach < kShockwaveReach - 6) || PolicePowerWorthIt(at))) {
    Press(hud::kPower0);
    return true;
  }
  const engine::Vector3 goal = target_.object->transform().position();
  if (inReach) {
    // Face it (pushing against its wall) and swing.
    if (std::optional<engine::Vector3> face = FlatDirection(at, goal)) Steer(*face, false);
    if (now >= nextCombo_ && screen::CanPress(engine_, hud::kCombo)) {
      Press(hud::kCombo);
      nextCombo_ = now + kComboEvery;
    }
    nextCheck_ = now + kCheckEvery;
    checkedAt_ = at;
    return true;
  }
  Walk(at, goal, now);
  return true;
}

}  // namespace autoplay
