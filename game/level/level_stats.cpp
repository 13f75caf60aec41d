#include "game/level/level_stats.h"

#include "engine/core/transform.h"
#include "game/level/health.h"

namespace silverback {

SB_DEFINE_COMPONENT(LevelStats);

void LevelStats::Start() {
  instance() = this;
  // Marks the targets. An entry without a Health or without a first child is a scene error; the
  // missing part is skipped rather than stopping the marking of the others.
  for (const auto& building : Buildings) {
    if (!building) continue;
    if (auto* health = building->GetComponent<Health>()) health->targetedBuilding = true;
    if (auto* marker = building->transform().GetChild(0)) marker->gameObject().SetActive(true);
  }
}

}  // namespace silverback
