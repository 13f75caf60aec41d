/*
 * Places police cars at free spawn points within a distance band, using three slots, and in
 * helicopter levels adds a helicopter to each car. Update chooses the point and the slot, Fill
 * makes the copies and records them, and the checkObj routines pass due slots to ReleaseSlot. The
 * level supplies the templates, the helicopter switch and the remaining car budget, which is read
 * here but not lowered.
 */
#include "game/combat/findclosest_enemy.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/combat/point_state.h"
#include "game/combat/spawn_points.h"
#include "game/level/level_stats.h"

namespace silverback {

SB_DEFINE_COMPONENT(FindclosestEnemy);

namespace {
constexpr float kInnerDistance = 50;
}

SpawnSlot FindclosestEnemy::Slot(int k) {
  switch (k) {
    case 0:
      return {Enemy, tempObj, one};
    case 1:
      return {Enemy2, temp2, two};
    default:
      return {Enemy3, temp3, three};
  }
}

// The slot tracks the car as its copy, so the helicopter needs a field of its own, and losing it
// does not free the slot.
engine::Ref<engine::GameObject>& FindclosestEnemy::HeliOf(int k) {
  return k == 0 ? heli : k == 1 ? heli2 : heli3;
}

void FindclosestEnemy::Update() {
  // This may be null. No point qualifies then, yet due releases can still start.
  LevelStats* level = LevelStats::instance(engine()).get();
  const engine::Vector3 from = transform().position();
  for (std::size_t i = 0; i < pointsTospawn.size(); ++i) {
    pointState* state = SpawnPointState(*this, pointsTospawn[i], requirement_);
    if (!state || state->owned) continue;
    engine::GameObject& point = state->gameObject();
    dis = engine::Vector3::Distance(from, point.transform().position());
    // Both bounds are exclusive: with a spawnDistance of 120, a point at 50 is refused and one at
    // 51 qualifies. The budget is read again for each point.
    if (dis > kInnerDistance && dis < spawnDistance && level && level->totalCar > 0) {
      for (int k = 0; k < 3; ++k)
        if (Slot(k).free()) {
          Fill(k, i, point, *state, *level);
          break;
        }
    }
    StartDueReleases();
  }
}

void FindclosestEnemy::Fill(int k, std::size_t index, engine::GameObject& point, pointState& state,
                            LevelStats& level) {
  engine::GameObject* car = DrawTemplate(*this, level.PoliceCarSpwan, "police car", requirement_);
  // Slot and point are still unmarked, so both stay free when there is no car to copy.
  if (!car) return;
  SpawnSlot slot = Slot(k);
  slot.flag = true;
  slot.held = &point;
  state.owned = true;
  slot.spawn = &Instantiate(*car, point.transform().position(), point.transform().rotation());
  if (!level.heliLevel) return;

  // The helicopter's point takes the place of the car's in the slot; the car's stays taken.
  pointState* heliState = index < pointTospwanForheli.size()
                              ? SpawnPointState(*this, pointTospwanForheli[index], requirement_)
                              : nullptr;
  // The two lists are paired by index: police point 2 uses helicopter point 2, and with three
  // helicopter points index 3 finds none. The car already placed stays, without a helicopter.
  if (!heliState) {
    requirement_.Missing(*this, "no helicopter point for police point " + std::to_string(index));
    return;
  }
  engine::GameObject* helicopter = DrawTemplate(*this, level.heliSpwan, "helicopter", requirement_);
  // The slot changes over to the helicopter's point only after this check, so a failed draw leaves
  // it holding the car's point.
  if (!helicopter) return;
  engine::GameObject& heliPoint = heliState->gameObject();
  slot.flag = true;
  slot.held = &heliPoint;
  heliState->owned = true;
  HeliOf(k) =
      &Instantiate(*helicopter, heliPoint.transform().position(), heliPoint.transform().rotation());
}

void FindclosestEnemy::StartDueReleases() {
  if (Slot(0).releaseDue()) StartCoroutine(checkObjOne());
  if (Slot(1).releaseDue()) StartCoroutine(checkObjTwo());
  if (Slot(2).releaseDue()) StartCoroutine(checkObjThree());
}

engine::Routine FindclosestEnemy::checkObjOne() {
  return Release(0);
}
engine::Routine FindclosestEnemy::checkObjTwo() {
  return Release(1);
}
engine::Routine FindclosestEnemy::checkObjThree() {
  return Release(2);
}

engine::Routine FindclosestEnemy::Release(int k) {
  return ReleaseSlot(Slot(k));
}

void FindclosestEnemy::OnDisable() {
  LetGoOfSlots({Slot(0), Slot(1), Slot(2)});
}

}  // namespace silverback
