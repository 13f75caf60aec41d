#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/blueprints/level_no_and_reward_quantity.h"

namespace silverback {

// Which completed level grants how many blueprints to which gorilla, and whether each level's
// reward has been given (a flag per row in the settings store). A requester asks whether a level
// has a reward (recording it as pending), asks for its details, and adds the blueprints through
// the blueprint store, which then marks the pending level here.
class BluePrintRewardByLevelWise : public engine::Behaviour {
  SB_COMPONENT(BluePrintRewardByLevelWise, engine::Behaviour)
 public:
  SB_CLASS_FIELD(engine::Ref<BluePrintRewardByLevelWise>, instance);

  SB_FIELD(std::vector<LevelNoAndRewardQuantity>, RewardsOnLevel);
  SB_FIELD(bool, LocalBoolValue) = false;
  SB_FIELD(std::int32_t, SaveRequesterLevelNumber) = 0;
  SB_FIELD(std::string, LocalString) = "BluePrintBoolValue";

  // Publishes the table, creates the missing flags and reads them into the rows.
  void Awake() override;

  SB_METHOD(bool, IsthereAnyRewardTogiveOrNot)(std::int32_t WhichLevelIsCompleted);
  SB_METHOD(void, CheckForReward)(std::int32_t WhichLevelIsCompleted);
  // Sends "BluePrintRewardIs" to the requester, whatever the flags say.
  SB_METHOD(void, GiveRewardDetails)
  (engine::Ref<engine::GameObject> RequesterObj, std::int32_t WhichLevelIsCompleted);
  SB_METHOD(void, RewardGivenSaveBool)(std::int32_t IDofPlayer);
  SB_METHOD(void, SetPlayerPrefs)();
  SB_METHOD(void, LoadPlayerPrefsValue)();

  // The settings-store key of a row's given-flag.
  std::string KeyOf(const LevelNoAndRewardQuantity& row) const {
    return std::to_string(row.LevelNumber) + LocalString;
  }
};

}  // namespace silverback
