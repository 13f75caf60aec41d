#pragma once

#include <cstdint>
#include <string>

#include "engine/core/fields.h"

namespace silverback {

// One row of the level reward table: completing `LevelNumber` grants `QuantityToGiveBluePrints`
// blueprints to gorilla `PlayerID`, once.
struct LevelNoAndRewardQuantity {
  SB_RECORD();

  SB_FIELD(std::string, RewardName);
  SB_FIELD(std::int32_t, LevelNumber) = 0;
  SB_FIELD(std::int32_t, PlayerID) = 0;
  SB_FIELD(std::int32_t, QuantityToGiveBluePrints) = 0;
  SB_FIELD(bool, IsRewardGivenOnThisLevel) = false;
};

}  // namespace silverback
