#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/combat/scene_requirement.h"
#include "game/combat/spawn_slot.h"

namespace silverback {

class pointState;

// What the two proximity spawners share.

// Seconds from the start of a slot's release until its point is free again.
inline constexpr float kSlotReleaseDelay = 5;

// The state of a listed spawn point; null (reported once) when the entry is empty or carries no
// pointState.
pointState* SpawnPointState(const engine::Component& spawner,
                            const engine::Ref<engine::GameObject>& point,
                            SceneRequirement& requirement);

// A template drawn uniformly from the list; null (reported once) when the list is empty or the
// drawn entry is.
engine::GameObject* DrawTemplate(const engine::Component& spawner,
                                 const std::vector<engine::Ref<engine::GameObject>>& templates,
                                 std::string_view what, SceneRequirement& requirement);

// The end of a slot's release: the point it held is free again and the slot empty, unless the
// slot has let go of that point meanwhile (the spawner was disabled).
void ReleasePoint(SpawnSlot slot, const engine::Ref<engine::GameObject>& point);

// A slot's release: its flag cleared at once, its point freed kSlotReleaseDelay seconds later. The
// slot is a view of the spawner's fields, so the routine must run as one of the spawner's own.
engine::Routine ReleaseSlot(SpawnSlot slot);

// A disabled spawner lets go of every slot it holds (a release under way then frees nothing).
void LetGoOfSlots(std::initializer_list<SpawnSlot> slots);

}  // namespace silverback
