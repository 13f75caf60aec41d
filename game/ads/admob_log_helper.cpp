/*
 * Turns AdmobEvents members and level results into event names, writes a diagnostic line for each
 * and sends the name to analytics. Ad names are computed rather than listed: EventName finds a
 * member's number in a table of runs and derives kind, step and tier from its position. The
 * numbering of AdmobEvents and the tables here therefore have to change together. Level events
 * skip that lookup and build their names from the game mode and level number.
 */
#include "game/ads/admob_log_helper.h"

#include <array>
#include <span>

#include "engine/core/engine.h"
#include "game/ads/logging.h"
#include "kits/analytics/analytics.h"

namespace silverback {
namespace {

// Each run of members covers one kind of ad: its steps in member order, three price tiers each
// (high, medium, low), so a member's offset in its run picks the step and the tier.
struct EventRun {
  int32_t first;
  std::string_view kind;
  std::span<const std::string_view> steps;
};

// Order matters: a string's index must equal the step's place in the enum run. The text goes into
// the event name as it stands, so respelling one renames the event.
constexpr std::array<std::string_view, 7> kFullScreenSteps{
    "LoadRequest", "ShowCall", "WillDisplay", "Displayed", "NoInventery", "Closed", "Loaded"};
constexpr std::array<std::string_view, 5> kBannerSteps{"LoadRequest", "ShowCall", "Loaded",
                                                       "Displayed", "NoInventory"};
constexpr std::array<std::string_view, 3> kRewardedInterstitialSteps{"LoadRequest", "ShowCall",
                                                                     "NoInventery"};
constexpr std::array<std::string_view, 3> kTiers{"H", "M", "L"};

// A run takes three numbers per step: iAd has 7 * 3 = 21, from 2 to 22, so AB starts at 23.
// Numbers 74 to 76 belong to no run.
constexpr std::array<EventRun, 5> kRuns{{
    {2, "iAd", kFullScreenSteps},
    {23, "AB", kBannerSteps},
    {38, "MB", kBannerSteps},
    {53, "rAd", kFullScreenSteps},
    {77, "riAd", kRewardedInterstitialSteps},
}};

// The rewarded interstitial's last members go tier by tier: displayed, closed, reward.
constexpr int32_t kRewardedInterstitialByTier = 86;
constexpr int32_t kLastMember = 94;

std::string AdEventName(std::string_view kind, std::string_view step, std::string_view tier) {
  std::string name = "Admob_";
  name.append(kind).append("_").append(step).append("_").append(tier).append("_Ecpm");
  return name;
}

void SendLevelEvent(engine::Engine& engine, const std::string& logLine, const std::string& event) {
  Logging::Log(engine, "GR >> " + logLine);
  engine.Service<kits::analytics::Analytics>().LogEvent(event);
}

std::string LevelPart(std::string_view gameMode, std::string_view separator, int32_t level) {
  std::string text(gameMode);
  text.append(separator).append(std::to_string(level));
  return text;
}

}  // namespace

std::string Admob_LogHelper::EventName(AdmobEvents event) {
  const auto value = static_cast<int32_t>(event);
  if (value == 0) return "AdmobInitializing";
  if (value == 1) return "AdmobInitialized";
  // The upper bound also protects the tier index below: 94 gives offset 8 and tier 2, the last
  // one.
  if (value < 0 || value > kLastMember) return {};
  if (value >= kRewardedInterstitialByTier) {
    const int32_t offset = value - kRewardedInterstitialByTier;
    // Here the step varies fastest: 90 has offset 4, so step 1 and tier 1, giving
    // Admob_riAd_Closed_M_Ecpm.
    const int32_t step = offset % 3;
    if (step == 2) return {};  // the reward member of the tier
    return AdEventName("riAd", step == 0 ? "Displayed" : "Closed", kTiers[offset / 3]);
  }
  for (const EventRun& run : kRuns) {
    // Here the tier varies fastest: 30 is offset 7 in the AB run, so step 2 and tier 1, giving
    // Admob_AB_Loaded_M_Ecpm.
    const int32_t offset = value - run.first;
    const auto count = static_cast<int32_t>(run.steps.size() * kTiers.size());
    if (offset >= 0 && offset < count)
      return AdEventName(run.kind, run.steps[offset / 3], kTiers[offset % 3]);
  }
  return {};  // the rewarded video's reward members, between two runs
}

void Admob_LogHelper::LogSender(engine::Engine& engine, AdmobEvents Log) {
  const std::string name = EventName(Log);
  // Reward members and numbers out of range have an empty name and are neither logged nor sent.
  if (!name.empty()) LogGAEvent(engine, name);
}

void Admob_LogHelper::LogGAEvent(engine::Engine& engine, std::string_view log) {
  Logging::Log(engine, "GR >> " + std::string(log));
  engine.Service<kits::analytics::Analytics>().LogEvent(log);
}

void Admob_LogHelper::MissionOrLevelStartedEventLog(engine::Engine& engine,
                                                    std::string_view GameMode,
                                                    int32_t LevelNumber) {
  const std::string name = "LevelStarted_" + LevelPart(GameMode, "_Level_", LevelNumber);
  SendLevelEvent(engine, name, name);
}

void Admob_LogHelper::MissionOrLevelFailEventLog(engine::Engine& engine, std::string_view GameMode,
                                                 int32_t LevelNumber) {
  // The log line and the event differ here: mode X at level 3 logs LevelFail_X_Level_Number_3 but
  // sends LevelFail_X_Level_3.
  SendLevelEvent(engine, "LevelFail_" + LevelPart(GameMode, "_Level_Number_", LevelNumber),
                 "LevelFail_" + LevelPart(GameMode, "_Level_", LevelNumber));
}

void Admob_LogHelper::MissionOrLevelCompletedEventLog(engine::Engine& engine,
                                                      std::string_view GameMode,
                                                      int32_t LevelNumber) {
  const std::string name = "LevelComplete_" + LevelPart(GameMode, "_Level_", LevelNumber);
  SendLevelEvent(engine, name, name);
}

}  // namespace silverback
