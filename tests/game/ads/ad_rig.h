#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "game/ads/admob_ads_manager.h"
#include "kits/ads/common/placeholder.h"
#include "kits/ads/mobile/mobile_ads.h"
#include "kits/ads/vantor/advertisement.h"

namespace silverback::testing {

// The ad settings of a test: the first network's units and the second network's placements, as
// the members of two JSON objects. Units not named fill at once and show to the end.
std::string NetworkSettings(std::string_view adUnits = "", std::string_view placements = "",
                            std::string_view adapters = R"({"className": "MobileAds",
                                                            "state": "ready",
                                                            "description": "Simulated"})");

// A game with the two simulated ad networks on the engine's clock, in frames of 1/60 s, so a
// test sees the same events in the same frames on every run; the first network still delivers
// them on its own thread. The manager's units and placements are named plainly: "int", "b1-m",
// "b1-l", "b2-m", "b2-l", "mb-m", "mb-l", "rv", "ri" and "v-int", "v-rv" (game id "game").
class AdRig {
 public:
  explicit AdRig(const std::string& settings = NetworkSettings());
  ~AdRig();
  AdRig(const AdRig&) = delete;

  // The manager, with its diagnostic lines on unless asked otherwise; started by the next frame.
  AdmobAdsManager& CreateManager(bool disableDebugLogs = false, bool testMode = false);
  // Creates the manager and runs the frames of its start-up: initialisation and every load it
  // makes, when they fill at once.
  AdmobAdsManager& StartManager(bool disableDebugLogs = false);

  void Frames(int count);
  // The analytics events and the engine log lines since the last call.
  std::vector<std::string> TakeEvents();
  std::vector<std::string> TakeLog();
  void SetOnline(bool online);
  // The first network's ads on the screen now.
  std::vector<kits::ads::PlaceholderAd> Shown() const;
  const kits::ads::PlaceholderAd* ShownUnit(std::string_view adUnitId) const;

  engine::Engine engine;
  kits::ads::MobileAds* first = nullptr;
  kits::ads::vantor::Advertisement* second = nullptr;
  AdmobAdsManager* manager = nullptr;

 private:
  mutable std::vector<kits::ads::PlaceholderAd> shown_;
};

// Whether `lines` holds `line`, and how often.
int CountOf(const std::vector<std::string>& lines, std::string_view line);

}  // namespace silverback::testing
