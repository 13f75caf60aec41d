#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace silverback {

class GameManager;

// After a kill report: when the level controller counted it (it had `killsBefore`), "+1 TARGET"
// rises from `at`; when it was the level's last, the coins the level pays rise above it too.
void ShowEarned(const GameManager& level, std::int32_t killsBefore, engine::Vector3 at);

}  // namespace silverback
