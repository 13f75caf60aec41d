#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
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

}  // namespace silverback
