#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace silverback {

// Everything that makes a career level what it is. Only the record of the activated level starts,
// so `instance` is the current level's record for the rest of the visit.
class LevelStats : public engine::Behaviour {
  SB_COMPONENT(LevelStats, engine::Behaviour)
 public:
  SB_CLASS_FIELD(engine::Ref<LevelStats>, instance);

  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, Buildings);
  SB_FIELD(std::int32_t, totalCar) = 0;
  SB_FIELD(std::int32_t, totalCount) = 0;
  SB_FIELD(float, time) = 0;
  SB_FIELD(std::int32_t, pointsToWin) = 0;
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, animScene);
  SB_FIELD(std::vector<float>, scenesTime);
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, spawnPoints);
  SB_FIELD(std::string, missionText);
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, PoliceCarSpwan);
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, heliSpwan);
  SB_FIELD(bool, heliLevel) = false;

  void Start() override;
};

}  // namespace silverback
