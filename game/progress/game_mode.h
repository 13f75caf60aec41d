#pragma once

#include <cstdint>

namespace silverback {

// The game modes, as the progress record keeps them (Preferences::Mode). The career mode plays a
// numbered level to its end; the three cut-scene modes run the gameplay scene without a career
// level, and only the gorilla's death ends their visit.
struct GameMode {
  // Counts kills towards the level's total and completes the level.
  static constexpr std::int32_t Career = 0;
  // Places a cut scene above the gorilla and logs "RobotWarMode" for each kill.
  static constexpr std::int32_t RobotWar = 1;
  // Places a cut scene and types the level's mission.
  static constexpr std::int32_t CutSceneMission = 2;
  // Chosen in the menu, loads the gameplay scene at once, with no level and no cut scene.
  static constexpr std::int32_t DirectPlay = 3;
};

}  // namespace silverback
