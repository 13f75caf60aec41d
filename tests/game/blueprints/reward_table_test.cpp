#include <gtest/gtest.h>

#include "blueprint_fixture.h"

namespace blueprint_test {
namespace {

using RewardTable = BlueprintTest;
using Pairs = std::vector<std::vector<std::int32_t>>;

// The whole protocol: check, details, addition through the store; the level is then rewarded and
// stays so for every later table.
TEST_F(RewardTable, ProtocolGrantsEachLevelOnce) {
  auto& table = MakeTable({Row(1, 1, 2), Row(2, 2, 3)});
  EXPECT_EQ(prefs().GetInt("1BluePrintBoolValue"), 0);
  ASSERT_TRUE(prefs().HasKey("2BluePrintBoolValue"));
  auto& store = MakeStore({Entry("Kong", 1, 0, 10), Entry("Ape", 2, 0, 10)});
  Requester& requester = MakeRequester();

  ASSERT_TRUE(table.IsthereAnyRewardTogiveOrNot(2));
  EXPECT_EQ(table.SaveRequesterLevelNumber, 2);
  table.GiveRewardDetails(&requester.gameObject(), 2);
  ASSERT_EQ(requester.rewards, (Pairs{{2, 3}}));
  store.SetBluePrintValueByID(requester.rewards[0][0], requester.rewards[0][1]);

  EXPECT_EQ(prefs().GetInt("ApeBluePrint"), 3);
  EXPECT_EQ(prefs().GetInt("2BluePrintBoolValue"), 1);
  EXPECT_TRUE(table.RewardsOnLevel[1].IsRewardGivenOnThisLevel);
  EXPECT_FALSE(table.IsthereAnyRewardTogiveOrNot(2));
  EXPECT_TRUE(table.IsthereAnyRewardTogiveOrNot(1));

  // A new table (the next scene) reads the flags back and keeps them.
  auto& next = MakeTable({Row(1, 1, 2), Row(2, 2, 3)});
  EXPECT_FALSE(next.IsthereAnyRewardTogiveOrNot(2));
  EXPECT_TRUE(next.IsthereAnyRewardTogiveOrNot(1));
  EXPECT_EQ(prefs().GetInt("2BluePrintBoolValue"), 1);
}

// Only the last positive check is pending; a negative check leaves it alone.
TEST_F(RewardTable, OnlyTheLastPositiveCheckIsPending) {
  auto& table = MakeTable({Row(1, 1, 2), Row(2, 1, 2), Row(3, 1, 2)});
  auto& store = MakeStore({Entry("Kong", 1, 0, 10)});
  ASSERT_TRUE(table.IsthereAnyRewardTogiveOrNot(1));
  ASSERT_TRUE(table.IsthereAnyRewardTogiveOrNot(2));
  EXPECT_FALSE(table.IsthereAnyRewardTogiveOrNot(9));
  EXPECT_FALSE(table.LocalBoolValue);
  EXPECT_EQ(table.SaveRequesterLevelNumber, 2);
  store.SetBluePrintValueByID(1, 2);
  EXPECT_EQ(prefs().GetInt("1BluePrintBoolValue"), 0);
  EXPECT_EQ(prefs().GetInt("2BluePrintBoolValue"), 1);
  EXPECT_EQ(prefs().GetInt("3BluePrintBoolValue"), 0);
  // The pending level is not reset: a second addition marks the same level again.
  ASSERT_FALSE(table.IsthereAnyRewardTogiveOrNot(2));
  EXPECT_EQ(table.SaveRequesterLevelNumber, 2);
}

// An addition without any positive check marks the row of level 0, when there is one.
TEST_F(RewardTable, AdditionWithoutACheckMarksLevelZero) {
  auto& table = MakeTable({Row(0, 1, 1), Row(1, 1, 1)});
  auto& store = MakeStore({Entry("Kong", 1, 0, 10)});
  store.SetBluePrintValueByID(1, 1);
  EXPECT_EQ(prefs().GetInt("0BluePrintBoolValue"), 1);
  EXPECT_EQ(prefs().GetInt("1BluePrintBoolValue"), 0);
  EXPECT_FALSE(table.IsthereAnyRewardTogiveOrNot(0));
}

// A gorilla whose counter is complete takes no addition, so its level stays unrewarded.
TEST_F(RewardTable, CompleteCounterLeavesThePendingLevelUnmarked) {
  auto& table = MakeTable({Row(4, 1, 2)});
  auto& store = MakeStore({Entry("Kong", 1, 10, 10)});
  ASSERT_TRUE(table.IsthereAnyRewardTogiveOrNot(4));
  store.SetBluePrintValueByID(1, 2);
  EXPECT_EQ(prefs().GetInt("4BluePrintBoolValue"), 0);
  EXPECT_TRUE(table.IsthereAnyRewardTogiveOrNot(4));
}

// Two rows for one level: the check and the marking use the first, the details the last.
TEST_F(RewardTable, TwoRowsForOneLevel) {
  prefs().SetInt("5BluePrintBoolValue", 0);
  auto& table = MakeTable({Row(5, 1, 2), Row(5, 3, 7)});
  Requester& requester = MakeRequester();
  table.GiveRewardDetails(&requester.gameObject(), 5);
  EXPECT_EQ(requester.rewards, (Pairs{{3, 7}}));
  ASSERT_TRUE(table.IsthereAnyRewardTogiveOrNot(5));
  table.RewardGivenSaveBool(3);
  EXPECT_TRUE(table.RewardsOnLevel[0].IsRewardGivenOnThisLevel);
  EXPECT_FALSE(table.RewardsOnLevel[1].IsRewardGivenOnThisLevel);
  EXPECT_EQ(prefs().GetInt("5BluePrintBoolValue"), 1);
}

// Details are sent for any level, given or not, with zeros for a level without a row; any stored
// value other than 0 reads as given.
TEST_F(RewardTable, DetailsIgnoreTheFlags) {
  prefs().SetInt("6BluePrintBoolValue", 7);
  auto& table = MakeTable({Row(6, 2, 4)});
  EXPECT_TRUE(table.RewardsOnLevel[0].IsRewardGivenOnThisLevel);
  EXPECT_FALSE(table.IsthereAnyRewardTogiveOrNot(6));
  Requester& requester = MakeRequester();
  table.GiveRewardDetails(&requester.gameObject(), 6);
  table.GiveRewardDetails(&requester.gameObject(), 8);
  table.GiveRewardDetails(nullptr, 6);
  EXPECT_EQ(requester.rewards, (Pairs{{2, 4}, {0, 0}}));
}

// Flag keys are the level in plain decimal; negative levels keep their sign.
TEST_F(RewardTable, FlagKeysAreTheLevelNumberInDecimal) {
  MakeTable({Row(10, 1, 1), Row(-1, 1, 1)});
  EXPECT_TRUE(prefs().HasKey("10BluePrintBoolValue"));
  EXPECT_TRUE(prefs().HasKey("-1BluePrintBoolValue"));
  EXPECT_FALSE(prefs().HasKey("010BluePrintBoolValue"));
}

}  // namespace
}  // namespace blueprint_test
