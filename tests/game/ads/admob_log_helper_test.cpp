/*
 * Checks which analytics events and engine log lines Admob_LogHelper produces for ad events and
 * for level events. Each test calls the helper on the fixture's engine, then compares what reached
 * the memory sink with what reached the engine log. The two outputs are checked separately because
 * the switch behind AdmobAdsManager::Logs silences the lines but leaves the events alone. Reading
 * the events empties the sink, so a test reads them once after the calls it wants to judge.
 */
#include "game/ads/admob_log_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/ads/admob_ads_manager.h"
#include "game/ads/logging.h"
#include "kits/analytics/analytics.h"
#include "kits/analytics/memory_sink.h"

namespace {

using silverback::Admob_LogHelper;
using silverback::AdmobAdsManager;
using silverback::AdmobEvents;

// One expected mapping from a member to its analytics name. A row's position in the table matters
// as well: the test compares the index with the member's numeric value, so a new row has to go
// exactly where the member stands in the enumeration.
struct EventRow {
  AdmobEvents member;
  const char* name;  // empty: the member sends nothing
};

// Every member in declaration order, with the analytics name it sends.
const std::vector<EventRow> kEventTable{
    {AdmobEvents::Initializing, "AdmobInitializing"},
    {AdmobEvents::Initialized, "AdmobInitialized"},
    {AdmobEvents::LoadInterstitial_High_Ecpm, "Admob_iAd_LoadRequest_H_Ecpm"},
    {AdmobEvents::LoadInterstitial_Medium_Ecpm, "Admob_iAd_LoadRequest_M_Ecpm"},
    {AdmobEvents::LoadIntersitiatial_Low_Ecpm, "Admob_iAd_LoadRequest_L_Ecpm"},
    {AdmobEvents::ShowInterstitial_High_Ecpm, "Admob_iAd_ShowCall_H_Ecpm"},
    {AdmobEvents::ShowInterstitial_Medium_Ecpm, "Admob_iAd_ShowCall_M_Ecpm"},
    {AdmobEvents::ShowIntersititial_Low_Ecpm, "Admob_iAd_ShowCall_L_Ecpm"},
    {AdmobEvents::Interstitial_WillDisplay_High_Ecpm, "Admob_iAd_WillDisplay_H_Ecpm"},
    {AdmobEvents::Interstitial_WillDisplay_Medium_Ecpm, "Admob_iAd_WillDisplay_M_Ecpm"},
    {AdmobEvents::Interstitial_WillDisplay_Low_Ecpm, "Admob_iAd_WillDisplay_L_Ecpm"},
    {AdmobEvents::Interstitial_Displayed_High_Ecpm, "Admob_iAd_Displayed_H_Ecpm"},
    {AdmobEvents::Interstilial_Displayed_Medium_Ecpm, "Admob_iAd_Displayed_M_Ecpm"},
    {AdmobEvents::Interstital_Displayed_Low_Ecpm, "Admob_iAd_Displayed_L_Ecpm"},
    {AdmobEvents::Interstitial_NoInventory_High_Ecpm, "Admob_iAd_NoInventery_H_Ecpm"},
    {AdmobEvents::Interstilial_NoInventory_Medium_Ecpm, "Admob_iAd_NoInventery_M_Ecpm"},
    {AdmobEvents::Interstitial_NoInventory_Low_Ecpm, "Admob_iAd_NoInventery_L_Ecpm"},
    {AdmobEvents::Interstitial_Closed_High_Ecpm, "Admob_iAd_Closed_H_Ecpm"},
    {AdmobEvents::Interstitial_Closed_Medium_Ecpm, "Admob_iAd_Closed_M_Ecpm"},
    {AdmobEvents::Interstitial_Closed_Low_Ecpm, "Admob_iAd_Closed_L_Ecpm"},
    {AdmobEvents::Interstitial_Loaded_High_Ecpm, "Admob_iAd_Loaded_H_Ecpm"},
    {AdmobEvents::Interstitial_Loaded_Medium_Ecpm, "Admob_iAd_Loaded_M_Ecpm"},
    {AdmobEvents::Interstitial_Loaded_Low_Ecpm, "Admob_iAd_Loaded_L_Ecpm"},
    {AdmobEvents::SmallBanner_Load_HighEcpm, "Admob_AB_LoadRequest_H_Ecpm"},
    {AdmobEvents::SmallBanner_Load_MediumEcpm, "Admob_AB_LoadRequest_M_Ecpm"},
    {AdmobEvents::SmallBanner_Load_LowEcpm, "Admob_AB_LoadRequest_L_Ecpm"},
    {AdmobEvents::SmallBanner_Show_HighEcpm, "Admob_AB_ShowCall_H_Ecpm"},
    {AdmobEvents::SmallBanner_Show_MediumEcpm, "Admob_AB_ShowCall_M_Ecpm"},
    {AdmobEvents::SmallBanner_Show_LowEcpm, "Admob_AB_ShowCall_L_Ecpm"},
    {AdmobEvents::SmallBanner_Loaded_HighEcpm, "Admob_AB_Loaded_H_Ecpm"},
    {AdmobEvents::SmallBannner_Loaded_MediumEcpm, "Admob_AB_Loaded_M_Ecpm"},
    {AdmobEvents::SmallBanner_Loaded_LowEcpm, "Admob_AB_Loaded_L_Ecpm"},
    {AdmobEvents::SmallBanner_Displayed_HighEcpm, "Admob_AB_Displayed_H_Ecpm"},
    {AdmobEvents::SmallBanner_Displayed_MediumEcpm, "Admob_AB_Displayed_M_Ecpm"},
    {AdmobEvents::SmallBanner_Displayed_LowEcpm, "Admob_AB_Displayed_L_Ecpm"},
    {AdmobEvents::SmallBanner_NoInventory_HighEcpm, "Admob_AB_NoInventory_H_Ecpm"},
    {AdmobEvents::SmallBanner_NoInventory_MediumEcpm, "Admob_AB_NoInventory_M_Ecpm"},
    {AdmobEvents::SmallBanner_NoInventory_LowEcpm, "Admob_AB_NoInventory_L_Ecpm"},
    {AdmobEvents::MediumBanner_Load_HighEcpm, "Admob_MB_LoadRequest_H_Ecpm"},
    {AdmobEvents::MediumBanner_Load_MediumEcpm, "Admob_MB_LoadRequest_M_Ecpm"},
    {AdmobEvents::MediumBanner_Load_LowEcpm, "Admob_MB_LoadRequest_L_Ecpm"},
    {AdmobEvents::MediumBanner_Show_HighEcpm, "Admob_MB_ShowCall_H_Ecpm"},
    {AdmobEvents::MediumBanner_Show_MediumEcpm, "Admob_MB_ShowCall_M_Ecpm"},
    {AdmobEvents::MediumBanner_Show_LowEcpm, "Admob_MB_ShowCall_L_Ecpm"},
    {AdmobEvents::MediumBanner_Loaded_HighEcpm, "Admob_MB_Loaded_H_Ecpm"},
    {AdmobEvents::MediumBanner_Loaded_MediumEcpm, "Admob_MB_Loaded_M_Ecpm"},
    {AdmobEvents::MediumBanner_Loaded_LowEcpm, "Admob_MB_Loaded_L_Ecpm"},
    {AdmobEvents::MediumBanner_Displayed_HighEcpm, "Admob_MB_Displayed_H_Ecpm"},
    {AdmobEvents::MediumBanner_Displayed_MediumEcpm, "Admob_MB_Displayed_M_Ecpm"},
    {AdmobEvents::MediumBanner_Displayed_LowEcpm, "Admob_MB_Displayed_L_Ecpm"},
    {AdmobEvents::MediumBanner_NoInventory_HighEcpm, "Admob_MB_NoInventory_H_Ecpm"},
    {AdmobEvents::MediumBanner_NoInventory_MediumEcpm, "Admob_MB_NoInventory_M_Ecpm"},
    {AdmobEvents::MediumBanner_NoInventory_LowEcpm, "Admob_MB_NoInventory_L_Ecpm"},
    {AdmobEvents::LoadRewardedVideo_High_Ecpm, "Admob_rAd_LoadRequest_H_Ecpm"},
    {AdmobEvents::LoadRewardedVideo_Medium_Ecpm, "Admob_rAd_LoadRequest_M_Ecpm"},
    {AdmobEvents::LoadRewardedVideo_Low_Ecpm, "Admob_rAd_LoadRequest_L_Ecpm"},
    {AdmobEvents::ShowRewardedVideo_High_Ecpm, "Admob_rAd_ShowCall_H_Ecpm"},
    {AdmobEvents::ShowRewardedVideo_Medium_Ecpm, "Admob_rAd_ShowCall_M_Ecpm"},
    {AdmobEvents::ShowRewardedVideo_Low_Ecpm, "Admob_rAd_ShowCall_L_Ecpm"},
    {AdmobEvents::RewardedVideo_WillDisplay_High_Ecpm, "Admob_rAd_WillDisplay_H_Ecpm"},
    {AdmobEvents::RewardedVideo_WillDisplay_Medium_Ecpm, "Admob_rAd_WillDisplay_M_Ecpm"},
    {AdmobEvents::RewardedVideo_WillDisplay_Low_Ecpm, "Admob_rAd_WillDisplay_L_Ecpm"},
    {AdmobEvents::RewardedVideo_Displayed_High_Ecpm, "Admob_rAd_Displayed_H_Ecpm"},
    {AdmobEvents::RewardedVideo_Displayed_Medium_Ecpm, "Admob_rAd_Displayed_M_Ecpm"},
    {AdmobEvents::RewardedVideo_Displayed_Low_Ecpm, "Admob_rAd_Displayed_L_Ecpm"},
    {AdmobEvents::RewardedVideo_NoInventory_High_Ecpm, "Admob_rAd_NoInventery_H_Ecpm"},
    {AdmobEvents::RewardedVideo_NoInventory_Medium_Ecpm, "Admob_rAd_NoInventery_M_Ecpm"},
    {AdmobEvents::RewardedVideo_NoInventory_Low_Ecpm, "Admob_rAd_NoInventery_L_Ecpm"},
    {AdmobEvents::RewardedVideo_Closed_High_Ecpm, "Admob_rAd_Closed_H_Ecpm"},
    {AdmobEvents::RewardedVideo_Closed_Medium_Ecpm, "Admob_rAd_Closed_M_Ecpm"},
    {AdmobEvents::RewardedVideo_Closed_Low_Ecpm, "Admob_rAd_Closed_L_Ecpm"},
    {AdmobEvents::RewardedVideo_Loaded_High_Ecpm, "Admob_rAd_Loaded_H_Ecpm"},
    {AdmobEvents::RewardedVideo_Loaded_Medium_Ecpm, "Admob_rAd_Loaded_M_Ecpm"},
    {AdmobEvents::RewardedVideo_Loaded_Low_Ecpm, "Admob_rAd_Loaded_L_Ecpm"},
    {AdmobEvents::RewardedAdReward_H_ECPM, ""},
    {AdmobEvents::RewardedAdReward_M_ECPM, ""},
    {AdmobEvents::RewardedAdReward_L_ECPM, ""},
    {AdmobEvents::LoadRewardedInterstitialAd_H_ECPM, "Admob_riAd_LoadRequest_H_Ecpm"},
    {AdmobEvents::LoadRewardedInterstitialAd_M_ECPM, "Admob_riAd_LoadRequest_M_Ecpm"},
    {AdmobEvents::LoadRewardedInterstitialAd_L_ECPM, "Admob_riAd_LoadRequest_L_Ecpm"},
    {AdmobEvents::ShowRewardedInterstitialAd_H_ECPM, "Admob_riAd_ShowCall_H_Ecpm"},
    {AdmobEvents::ShowRewardedInterstitialAd_M_ECPM, "Admob_riAd_ShowCall_M_Ecpm"},
    {AdmobEvents::ShowRewardedInterstitialAd_L_ECPM, "Admob_riAd_ShowCall_L_Ecpm"},
    {AdmobEvents::RewardedInterstitialNoInventory_H_ECPM, "Admob_riAd_NoInventery_H_Ecpm"},
    {AdmobEvents::RewardedInterstitialNoInventory_M_ECPM, "Admob_riAd_NoInventery_M_Ecpm"},
    {AdmobEvents::RewardedInterstitialNoInventory_L_ECPM, "Admob_riAd_NoInventery_L_Ecpm"},
    {AdmobEvents::RewardedInterstitialAdDisplayed_H_ECPM, "Admob_riAd_Displayed_H_Ecpm"},
    {AdmobEvents::RewardedInterstitialAdClosed_H_ECPM, "Admob_riAd_Closed_H_Ecpm"},
    {AdmobEvents::RewardedInterstitialAdReward_H_ECPM, ""},
    {AdmobEvents::RewardedInterstitialAdDisplayed_M_ECPM, "Admob_riAd_Displayed_M_Ecpm"},
    {AdmobEvents::RewardedInterstitialAdClosed_M_ECPM, "Admob_riAd_Closed_M_Ecpm"},
    {AdmobEvents::RewardedInterstitialAdReward_M_ECPM, ""},
    {AdmobEvents::RewardedInterstitialAdDisplayed_L_ECPM, "Admob_riAd_Displayed_L_Ecpm"},
    {AdmobEvents::RewardedInterstitialAdClosed_L_ECPM, "Admob_riAd_Closed_L_Ecpm"},
    {AdmobEvents::RewardedInterstitialAdReward_L_ECPM, ""},
};

// An engine with its analytics, and the ad log switched on or off for the test.
class AdAnalytics : public ::testing::Test {
 protected:
  // Logs returns something assignable, and its sense is inverted: false leaves the diagnostic
  // lines on, true silences them. Setting it here gives each test the same starting point; a test
  // that wants silence sets it to true itself.
  AdAnalytics() { AdmobAdsManager::Logs(engine) = false; }

  // Drains the memory sink and keeps just the names, dropping whatever else an event carries.
  // Because the sink is emptied, a second call returns only what was sent in between; the loop
  // over the table depends on this to see one event per row. The analytics service must have a
  // MemorySink, since the result of FindSink is used directly.
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (auto& event : engine.Service<kits::analytics::Analytics>()
                           .FindSink<kits::analytics::MemorySink>()
                           ->Drain())
      names.push_back(event.name);
    return names;
  }

  // A fresh engine for each test, so events and log lines from one test cannot show up in another.
  // As a member it is built before the constructor body runs, which already needs it for the log
  // switch.
  engine::Engine engine;
};

// Walks the whole table and checks three things per row: the member's number, the name EventName
// returns, and what LogSender really sends. Checking the lookup and the sending separately shows
// whether a failure lies in the mapping or in the delivery.
TEST_F(AdAnalytics, EveryMemberSendsItsNameOrNothing) {
  // The members run from 0 to 94, so the table needs 95 rows. A row lost or added by mistake stops
  // the test here, before the loop reports a shifted mismatch for each row after it. When the
  // enumeration grows, this number and the 95 in the out-of-range test change together.
  ASSERT_EQ(kEventTable.size(), 95u);
  for (size_t i = 0; i < kEventTable.size(); ++i) {
    const EventRow& row = kEventTable[i];
    // Adds the row index to any failure message, as the expectations in the loop are the same for
    // all rows.
    SCOPED_TRACE(i);
    // Ties the declaration order to the numeric values: Initializing must be 0 and
    // RewardedInterstitialAdReward_L_ECPM, the last row, must be 94. Reordering the enumeration
    // fails here even if each name is still right.
    EXPECT_EQ(static_cast<int>(row.member), static_cast<int>(i));
    EXPECT_EQ(Admob_LogHelper::EventName(row.member), row.name);
    // Throws away the lines logged before this row's send, so that the later TakeNew returns only
    // what LogSender wrote.
    engine.log().TakeNew();
    Admob_LogHelper::LogSender(engine, row.member);
    const std::vector<std::string> sent = Events();
    const std::vector<std::string> lines = engine.log().TakeNew();
    // Six rows have an empty name: the three RewardedAdReward members and the three
    // RewardedInterstitialAdReward members. For these the helper must send no event and write no
    // line, not even a bare prefix.
    if (std::string(row.name).empty()) {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(lines.empty());
    } else {
      // Comparing whole vectors also catches duplicates: exactly one event and one line are
      // allowed. For row 0 these are "AdmobInitializing" and "GR >> AdmobInitializing".
      EXPECT_EQ(sent, std::vector<std::string>{row.name});
      EXPECT_EQ(lines, std::vector<std::string>{std::string("GR >> ") + row.name});
    }
  }
}

// Numbers cast to the enumeration without being members must be ignored, with an empty name and no
// output.
TEST_F(AdAnalytics, ValuesOutsideTheEnumerationSendNothing) {
  // The three values lie just below the first member, just past the last one (94), and far beyond
  // it, so both ends of the range check are covered.
  for (int value : {-1, 95, 1000}) {
    Admob_LogHelper::LogSender(engine, static_cast<AdmobEvents>(value));
    EXPECT_EQ(Admob_LogHelper::EventName(static_cast<AdmobEvents>(value)), "");
  }
  EXPECT_TRUE(Events().empty());
  // Lines is compared as a whole, without clearing anything first, so this also relies on the
  // fixture's set-up having logged nothing.
  EXPECT_TRUE(engine.log().Lines().empty());
}

// Goes through three routes into the helper and one direct call to Logging::Log, all with the
// lines switched off, to show that the switch covers each of them.
TEST_F(AdAnalytics, SilencedLogWritesNoLineButEveryEventIsSent) {
  AdmobAdsManager::Logs(engine) = true;
  Admob_LogHelper::LogSender(engine, AdmobEvents::Interstitial_Displayed_High_Ecpm);
  Admob_LogHelper::LogGAEvent(engine, "Load_Vantor_Int");
  Admob_LogHelper::MissionOrLevelStartedEventLog(engine, "Career", 3);
  // This call writes a line only and has no analytics event, which is why the expected list below
  // holds three names for four calls.
  silverback::Logging::Log(engine, "GR >> anything");
  EXPECT_EQ(Events(), (std::vector<std::string>{"Admob_iAd_Displayed_H_Ecpm", "Load_Vantor_Int",
                                                "LevelStarted_Career_Level_3"}));
  EXPECT_TRUE(engine.log().Lines().empty());
}

// The name is built as prefix, mode, "_Level_" and the number as it was passed: 7 stays "7" and 10
// stays "10", without padding or an offset.
TEST_F(AdAnalytics, LevelEventsNameTheModeAndThePlainLevelNumber) {
  Admob_LogHelper::MissionOrLevelStartedEventLog(engine, "Career", 7);
  Admob_LogHelper::MissionOrLevelFailEventLog(engine, "Career", 7);
  Admob_LogHelper::MissionOrLevelCompletedEventLog(engine, "FreeRoam", 10);
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"LevelStarted_Career_Level_7", "LevelFail_Career_Level_7",
                                      "LevelComplete_FreeRoam_Level_10"}));
  // The log line is not always the event name behind "GR >> ". For a failed level the event ends
  // in "Level_7" while the line says "Level_Number_7", so the two lists have to be kept apart when
  // either text changes.
  EXPECT_EQ(engine.log().Lines(),
            (std::vector<std::string>{"GR >> LevelStarted_Career_Level_7",
                                      "GR >> LevelFail_Career_Level_Number_7",
                                      "GR >> LevelComplete_FreeRoam_Level_10"}));
}

}  // namespace
