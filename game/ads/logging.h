#pragma once

#include <string_view>

namespace engine {
class Log;
}

namespace silverback {

// The diagnostic log of the ad code. Its lines go to the engine log unless AdmobAdsManager::Logs
// silences them (the default). Safe on any thread: the ad networks' threads write a few lines
// where their events arrive.
class Logging {
 public:
  static void Log(engine::Log& log, std::string_view message);
};

}  // namespace silverback
