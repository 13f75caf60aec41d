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
  static inline engine::Ref<LevelStats> instance;

  std::vector<engine::Ref<engine::GameObject>> Buildings;
  std::int32_t totalCar = 0;
  std::int32_t totalCount = 0;
  float time = 0;
  std::int32_t pointsToWin = 0;
  std::vector<engine::Ref<engine::GameObject>> animScene;
  std::vector<float> scenesTime;
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;
  std::string missionText;
  std::vector<engine::Ref<engine::GameObject>> PoliceCarSpwan;
  std::vector<engine::Ref<engine::GameObject>> heliSpwan;
  bool heliLevel = false;

  void Fields(engine::FieldVisitor& v) override {
    v("Buildings", Buildings);
    v("totalCar", totalCar);
    v("totalCount", totalCount);
    v("time", time);
    v("pointsToWin", pointsToWin);
    v("animScene", animScene);
    v("scenesTime", scenesTime);
    v("spawnPoints", spawnPoints);
    v("missionText", missionText);
    v("PoliceCarSpwan", PoliceCarSpwan);
    v("heliSpwan", heliSpwan);
    v("heliLevel", heliLevel);
  }
  bool WantsFrameCalls() const override { return false; }

  void Start() override;
};

}  // namespace silverback
