/*
 * Update walks the spawn points and hands a free one in range to the first free slot; Fill then
 * copies a helicopter there and marks both as taken. Slot groups the matching copy, point and flag
 * fields so that the three sets share one path. Slots due for release go through the checkObj
 * routines to ReleaseSlot.
 */
#include "game/combat/find_closest_heli.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/combat/point_state.h"
#include "game/combat/spawn_points.h"
#include "game/level/level_stats.h"

namespace silverback {

SB_DEFINE_COMPONENT(FindClosestHeli);

namespace {
constexpr float kInnerDistance = 15;
}

SpawnSlot FindClosestHeli::Slot(int k) {
  switch (k) {
    case 0:
      return {Enemy, tempObj, one};
    case 1:
      return {Enemy2, temp2, two};
    default:
      return {Enemy3, temp3, three};
  }
}

void FindClosestHeli::Update() {
  // A slot is released only after its helicopter is gone, so with all three alive the release
  // check can be skipped too.
  if (Enemy && Enemy2 && Enemy3) return;
  const engine::Vector3 from = transform().position();
  for (const auto& entry : pointsTospawn) {
    Log("EnemyHEre_2");
    pointState* state = SpawnPointState(*this, entry, requirement_);
    if (!state || state->owned) continue;
    Log("EnemyHEre");
    engine::GameObject& point = state->gameObject();
    dis = engine::Vector3::Distance(from, point.transform().position());
    // Both bounds are exclusive: with a spawnDistance of 40, points at 15 or 40 are refused and
    // one at 16 qualifies. A spawnDistance of 15 or less admits no point.
    if (dis > kInnerDistance && dis < spawnDistance) {
      for (int k = 0; k < 3; ++k)
        if (Slot(k).free()) {
          Fill(k, point, state->owned);
          // One point serves one slot; without the break it would get a helicopter for each free
          // slot.
          break;
        }
    }
    StartDueReleases();
  }
}

void FindClosestHeli::Fill(int k, engine::GameObject& point, bool& owned) {
  // Outside the career mode no level is published, and there is nothing to copy.
  LevelStats* level = LevelStats::instance(engine()).get();
  if (!level) return;
  engine::GameObject* helicopter =
      DrawTemplate(*this, level->heliSpwan, "helicopter", requirement_);
  // Nothing has been marked yet, so a failed draw leaves slot and point free for a later frame.
  if (!helicopter) return;
  SpawnSlot slot = Slot(k);
  slot.flag = true;
  slot.held = &point;
  owned = true;
  if (k == 0) Log("Enemy not instan");
  slot.spawn =
      &Instantiate(*helicopter, point.transform().position(), point.transform().rotation());
}

void FindClosestHeli::StartDueReleases() {
  if (Slot(0).releaseDue()) StartCoroutine(checkObjOne());
  if (Slot(1).releaseDue()) StartCoroutine(checkObjTwo());
  if (Slot(2).releaseDue()) StartCoroutine(checkObjThree());
}

engine::Routine FindClosestHeli::checkObjOne() {
  return Release(0);
}
engine::Routine FindClosestHeli::checkObjTwo() {
  return Release(1);
}
engine::Routine FindClosestHeli::checkObjThree() {
  return Release(2);
}

engine::Routine FindClosestHeli::Release(int k) {
  return ReleaseSlot(Slot(k));
}

void FindClosestHeli::OnDisable() {
  LetGoOfSlots({Slot(0), Slot(1), Slot(2)});
}

}  // namespace silverback
