#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace silverback {

// The diagnostic log of the ad code. Its lines go to the engine log unless AdmobAdsManager::Logs
// (of that engine) silences them (the default). Safe on any thread: the ad networks' threads write
// a few lines where their events arrive.
class Logging {
 public:
  static void Log(engine::Engine& engine, std::string_view message);
};

}  // namespace silverback
