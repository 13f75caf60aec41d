#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/ads/mobile/ad_types.h"

namespace kits::ads {

// What a load request of a unit ends in.
enum class Fill { Loaded, NoInventory, Error };
// What showing a loaded unit ends in.
enum class ShowOutcome { Completed, Skipped, Failed, Undetermined };

struct ErrorSetting {
  int32_t code = 0;  // the first network's code, or a member of the second network's enumeration
  std::string message;
};

struct RewardSetting {
  std::string type = "reward";
  double amount = 1;
};

struct PaidSetting {
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
  AdValue::Precision precision = AdValue::Precision::Estimated;
};

// How a simulated network treats one ad unit (first network) or placement (second network).
// `fill` and `show` are scripts: the n-th load (show) of the unit, counted over the network's
// whole life, takes entry n; the last entry repeats.
struct AdUnitSettings {
  std::vector<Fill> fill{Fill::Loaded};
  double loadDelay = 0;  // seconds from the request to its result
  ErrorSetting error;    // for Fill::Error
  std::vector<ShowOutcome> show{ShowOutcome::Completed};
  double showSeconds = 0;           // how long a full-screen ad stays up before it closes
  ErrorSetting showError;           // for ShowOutcome::Failed
  RewardSetting reward;             // what a completed rewarded show grants
  std::optional<PaidSetting> paid;  // a paid event after a rewarded interstitial is presented
  bool click = false;               // second network: a shown placement reports a click
};

struct AdapterSetting {
  std::string className;
  AdapterState state = AdapterState::Ready;
  std::string description;
  int32_t latency = 0;
};

struct MobileAdsSettings {
  double delayScale = 1;  // multiplies every delay; 0 delivers everything at once
  double initializationDelay = 0;
  std::vector<AdapterSetting> adapters;
  std::map<std::string, AdUnitSettings> adUnits;
  // For units that are not listed; without it such a load fails as an invalid request.
  std::optional<AdUnitSettings> defaultAdUnit;
};

struct VantorSettings {
  double delayScale = 1;
  double initializationDelay = 0;
  bool initializationFails = false;
  ErrorSetting initializationError;
  std::map<std::string, AdUnitSettings> placements;
  // For placements that are not listed; without it such a load fails as an invalid argument.
  std::optional<AdUnitSettings> defaultPlacement;
};

// The behaviour of both simulated networks, read from a JSON file (docs/ad-networks.md).
struct AdNetworkSettings {
  MobileAdsSettings mobileAds;
  VantorSettings vantor;

  // The largest settings file Load reads.
  static constexpr uintmax_t kMaxFileBytes = uintmax_t{1} << 20;

  // Throws std::runtime_error naming the source and the offending key, or the line and column
  // of text that is no JSON (comments are allowed; a key given twice in one object is refused).
  static AdNetworkSettings Parse(std::string_view json,
                                 std::string_view sourceName = "ad settings");
  // Refuses, naming the file, one that is no regular file or is larger than kMaxFileBytes.
  static AdNetworkSettings Load(const std::filesystem::path& file);

  AdNetworkSettings& SetDelayScale(double scale);
};

}  // namespace kits::ads
