#pragma once

#include "engine/core/game_object.h"

namespace silverback {

// One of the three slots of a proximity spawner, seen through the spawner's own fields: the
// vehicle whose destruction frees it, the spawn point it holds (empty while free) and its flag,
// set while no release has been started for it.
struct SpawnSlot {
  engine::Ref<engine::GameObject>& spawn;
  engine::Ref<engine::GameObject>& held;
  bool& flag;

  bool free() const { return !held; }
  // Gone and not yet being released.
  bool releaseDue() const { return !spawn && held && flag; }
};

}  // namespace silverback
