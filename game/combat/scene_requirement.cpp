/*
 * Remembers every text it has logged and uses the text itself as the key, so the same lack worded
 * with another index or name gets its own line.
 */
#include "game/combat/scene_requirement.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace silverback {

void SceneRequirement::Missing(const engine::Component& owner, std::string_view what) {
  if (reported_.contains(what)) return;
  reported_.emplace(what);
  owner.engine().log().Error(owner.GetType().name() + " on '" + owner.name() +
                             "': " + std::string(what) + "; the step is skipped");
}

}  // namespace silverback
