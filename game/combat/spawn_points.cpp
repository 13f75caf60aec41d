/*
 * Provides the steps by which a spawner fills and frees its slots: finding a point's state,
 * drawing a template, and releasing a slot in two halves around a wait. A SpawnSlot is a bundle of
 * references, so the copies passed by value here still write to the spawner's own fields.
 */
#include "game/combat/spawn_points.h"

#include <string>

#include "engine/core/engine.h"
#include "game/combat/point_state.h"

namespace silverback {

pointState* SpawnPointState(const engine::Component& spawner,
                            const engine::Ref<engine::GameObject>& point,
                            SceneRequirement& requirement) {
  if (!point) {
    requirement.Missing(spawner, "an empty entry in its spawn points");
    return nullptr;
  }
  auto* state = point->GetComponent<pointState>();
  if (!state) requirement.Missing(spawner, "spawn point '" + point->name() + "' has no pointState");
  return state;
}

engine::GameObject* DrawTemplate(const engine::Component& spawner,
                                 const std::vector<engine::Ref<engine::GameObject>>& templates,
                                 std::string_view what, SceneRequirement& requirement) {
  if (templates.empty()) {
    requirement.Missing(spawner, "the level lists no " + std::string(what) + " templates");
    return nullptr;
  }
  // The list size is the upper bound and must itself not be drawn: 3 templates give index 0, 1 or
  // 2.
  const auto index = static_cast<std::size_t>(
      spawner.engine().random().Range(0, static_cast<std::int32_t>(templates.size())));
  if (!templates[index])
    requirement.Missing(spawner,
                        "an empty entry in the level's " + std::string(what) + " templates");
  return templates[index].get();
}

void ReleasePoint(SpawnSlot slot, const engine::Ref<engine::GameObject>& point) {
  // By now the slot may be empty or hold another point, and then neither the slot nor the old
  // point may be touched.
  if (!slot.held || slot.held != point) return;
  if (auto* state = point->GetComponent<pointState>()) state->owned = false;
  slot.held = nullptr;
}

engine::Routine ReleaseSlot(SpawnSlot slot) {
  // Cleared before the wait so that releaseDue turns false at once and a spawner that checks it
  // does not start a second release.
  slot.flag = false;
  // A copy of the handle, not a reference, because the slot's field can change during the wait and
  // ReleasePoint compares the two.
  const engine::Ref<engine::GameObject> point = slot.held;
  co_await engine::WaitForSeconds{kSlotReleaseDelay};
  ReleasePoint(slot, point);
}

void LetGoOfSlots(std::initializer_list<SpawnSlot> slots) {
  for (SpawnSlot slot : slots) {
    if (!slot.held) continue;
    slot.flag = false;
    slot.spawn = nullptr;
    slot.held = nullptr;
  }
}

}  // namespace silverback
