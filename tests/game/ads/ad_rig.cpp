/*
 * Builds an engine with both simulated ad networks, drives the ad manager in it and reads back
 * what it did. Settings go in as JSON text, which the constructor parses to configure the two
 * networks; CreateManager then adds a manager with known ids, and Frames moves time on. Results
 * come out through the analytics sink, the engine log and the first network's placeholders. The
 * Take methods drain what they return, so a second call sees just what came after the first.
 */
#include "ad_rig.h"

#include <algorithm>
#include <memory>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/services.h"
#include "kits/ads/ad_network_settings.h"
#include "kits/analytics/analytics.h"
#include "kits/analytics/memory_sink.h"

namespace silverback::testing {

// The arguments are the insides of JSON containers, pasted in as they stand: the fragment "int":
// {"fill": "loaded"} becomes a member of adUnits, and an empty argument leaves its container
// empty.
std::string NetworkSettings(std::string_view adUnits, std::string_view placements,
                            std::string_view adapters) {
  std::string json = R"({"mobileAds": {"adapters": [)";
  json.append(adapters).append(R"(], "defaultAdUnit": {}, "adUnits": {)");
  json.append(adUnits).append(R"(}}, "vantor": {"defaultPlacement": {}, "placements": {)");
  json.append(placements).append("}}}");
  return json;
}

namespace {

ADMobID Ids(std::string_view prefix) {
  const std::string p(prefix);
  ADMobID ids;
  ids.VantorId = p + "game";
  ids.Vantor_Interstitial_ID = p + "v-int";
  ids.Vantor_RewardedVideo = p + "v-rv";
  ids.Intersitial = p + "int";
  ids.SmallBanner_1_Medium_Ecpm = p + "b1-m";
  ids.Small_banners_1_Low_Ecpm = p + "b1-l";
  ids.SmallBanner_2_Medium_Ecpm = p + "b2-m";
  ids.Small_banners_2_Low_Ecpm = p + "b2-l";
  ids.MediumBanner_Medium_Ecpm = p + "mb-m";
  ids.MediumBanner_Low_Ecpm = p + "mb-l";
  ids.RewardedVideo = p + "rv";
  ids.RewardedInt = p + "ri";
  return ids;
}

}  // namespace

AdRig::AdRig(const std::string& settings) {
  engine::InstallServices(engine);
  engine.Service<kits::analytics::Analytics>();
  const auto parsed = kits::ads::AdNetworkSettings::Parse(settings, "test settings");
  engine.AddSystem(
      std::make_unique<kits::ads::MobileAds>(parsed.mobileAds, engine.log(), &engine.time()));
  engine.AddSystem(std::make_unique<kits::ads::vantor::Advertisement>(parsed.vantor, engine.log(),
                                                                      &engine.time()));
  // Pointers without ownership: the engine holds both networks, so they are valid while the rig's
  // engine lives.
  first = engine.FindService<kits::ads::MobileAds>();
  second = engine.FindService<kits::ads::vantor::Advertisement>();
}

AdRig::~AdRig() = default;

AdmobAdsManager& AdRig::CreateManager(bool disableDebugLogs, bool testMode) {
  // Created inactive, so that the fields set below are in place before SetActive lets the
  // component start.
  engine::GameObject& object =
      engine.scenes().GetActiveScene().CreateObject("AdsManager", nullptr, false);
  manager = &object.AddComponent<AdmobAdsManager>();
  manager->DisableDebugLogs = disableDebugLogs;
  manager->EnableTestModeAds = testMode;
  // Two records that differ in each id, "int" against "test-int", show which one the manager
  // picked.
  manager->AndroidAdmob_ID = Ids("");
  manager->TestAdmob_ID = Ids("test-");
  manager->banner1 = AdPosition::Bottom;
  manager->banner2 = AdPosition::Top;
  object.SetActive(true);
  return *manager;
}

AdmobAdsManager& AdRig::StartManager(bool disableDebugLogs) {
  CreateManager(disableDebugLogs);
  Frames(4);
  return *manager;
}

void AdRig::Frames(int count) {
  engine.StepFrames(count);
}

std::vector<std::string> AdRig::TakeEvents() {
  std::vector<std::string> names;
  auto sink = engine.Service<kits::analytics::Analytics>().FindSink<kits::analytics::MemorySink>();
  for (kits::analytics::AnalyticsEvent& event : sink->Drain())
    names.push_back(std::move(event.name));
  return names;
}

std::vector<std::string> AdRig::TakeLog() {
  return engine.log().TakeNew();
}

void AdRig::SetOnline(bool online) {
  engine.Service<engine::Application>().SetInternetReachability(
      online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
             : engine::NetworkReachability::NotReachable);
}

std::vector<kits::ads::PlaceholderAd> AdRig::Shown() const {
  return first->Placeholders();
}

const kits::ads::PlaceholderAd* AdRig::ShownUnit(std::string_view adUnitId) const {
  // The copy is kept in a member because the result points into it; the next call overwrites it
  // and ends the pointer's life.
  shown_ = Shown();
  for (const kits::ads::PlaceholderAd& ad : shown_)
    if (ad.adUnitId == adUnitId) return &ad;
  return nullptr;
}

int CountOf(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace silverback::testing
