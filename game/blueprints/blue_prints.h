#pragma once

#include <cstdint>
#include <string>

#include "engine/core/fields.h"

namespace silverback {

// One gorilla's blueprint counter, as the store's table lists it. The count itself lives in the
// settings store under `PlayerPrefString` followed by the store's suffix.
struct BluePrints {
  SB_RECORD();

  SB_FIELD(std::string, PlayerName);
  SB_FIELD(std::string, PlayerPrefString);
  SB_FIELD(std::int32_t, PlayerID) = 0;
  SB_FIELD(std::int32_t, InitialValue) = 0;
  SB_FIELD(std::int32_t, FinalValue) = 0;
  SB_FIELD(bool, IsValueCompleted) = false;
};

}  // namespace silverback
