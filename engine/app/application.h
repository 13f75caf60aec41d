#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

enum class DeviceType : int32_t { Unknown, Handheld, Console, Desktop };

enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

// Values of the screen sleep timeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int32_t NeverSleep = -1;
  static constexpr int32_t SystemSetting = -2;
};

// What the running application knows of itself and its device, and what it may ask of the
// system. The front end fills in the facts at start; tests set them as they need.
class Application final : public EngineSystem {
 public:
  using UrlOpener = std::function<void(const std::string& url)>;

  explicit Application(Engine& engine) : engine_(engine) {}

  // Asks the main loop to end after the current frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens an http or https link with the system's opener. Anything else is refused with a log
  // line. Returns whether the link was accepted.
  bool OpenURL(std::string_view url);
  // Every accepted link, in order.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // Receives accepted links; none by default, so tests and headless runs open nothing. The
  // desktop front end installs DesktopUrlOpener.
  void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

  const std::string& identifier() const { return identifier_; }
  void SetIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
  const std::string& version() const { return version_; }
  void SetVersion(std::string version) { version_ = std::move(version); }
  const std::string& productName() const { return productName_; }
  void SetProductName(std::string name) { productName_ = std::move(name); }

  DeviceType deviceType() const { return deviceType_; }
  void SetDeviceType(DeviceType type) { deviceType_ = type; }

  // Seconds without input before the screen dims, or a SleepTimeout value.
  int32_t sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int32_t timeout) { sleepTimeout_ = timeout; }

  NetworkReachability internetReachability() const { return reachability_; }
  void SetInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }

 private:
  Engine& engine_;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  UrlOpener opener_;
  std::string identifier_;
  std::string version_;
  std::string productName_;
  DeviceType deviceType_ = DeviceType::Desktop;
  int32_t sleepTimeout_ = SleepTimeout::SystemSetting;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
