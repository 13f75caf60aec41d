#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/ads/admob_events.h"

namespace engine {
class Engine;
}

namespace silverback {

// Sends the game's analytics events: the ad life-cycle events named from AdmobEvents, free-form
// events, and level events. Each sent event also writes "GR >> " + its name through Logging.
class Admob_LogHelper {
 public:
  // The event of a member; nothing for the reward members and for values outside the table.
  static void LogSender(engine::Engine& engine, AdmobEvents Log);
  static void LogGAEvent(engine::Engine& engine, std::string_view log);

  static void MissionOrLevelStartedEventLog(engine::Engine& engine, std::string_view GameMode,
                                            int32_t LevelNumber);
  static void MissionOrLevelFailEventLog(engine::Engine& engine, std::string_view GameMode,
                                         int32_t LevelNumber);
  static void MissionOrLevelCompletedEventLog(engine::Engine& engine, std::string_view GameMode,
                                              int32_t LevelNumber);

  // The analytics name of a member, or empty when it sends nothing.
  static std::string EventName(AdmobEvents event);
};

}  // namespace silverback
