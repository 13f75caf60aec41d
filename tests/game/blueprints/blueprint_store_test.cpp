#include <gtest/gtest.h>

#include "blueprint_fixture.h"

namespace blueprint_test {
namespace {

using BluePrintStore = BlueprintTest;

// A fresh install gets each entry's initial count; a later store keeps whatever is stored.
TEST_F(BluePrintStore, FirstCreationWritesInitialCountsAndLaterOnesKeepThem) {
  MakeStore({Entry("Kong", 1, 2, 10), Entry("Ape", 2, 0, 5)});
  EXPECT_EQ(prefs().GetInt("KongBluePrint"), 2);
  ASSERT_TRUE(prefs().HasKey("ApeBluePrint"));
  EXPECT_EQ(prefs().GetInt("ApeBluePrint"), 0);

  prefs().SetInt("KongBluePrint", 7);
  auto& second = MakeStore({Entry("Kong", 1, 2, 10), Entry("Ape", 2, 0, 5)});
  EXPECT_EQ(prefs().GetInt("KongBluePrint"), 7);
  EXPECT_EQ(second.GetBluePrintValueById(1), 7);
  EXPECT_EQ(second.instance().get(), &second);
}

// The start-up pass reads completion from the store: a count at its target is complete.
TEST_F(BluePrintStore, StartUpMarksEntriesThatReachedTheirTarget) {
  prefs().SetInt("KongBluePrint", 10);
  prefs().SetInt("ApeBluePrint", 4);
  auto& store = MakeStore({Entry("Kong", 1, 0, 10), Entry("Ape", 2, 0, 5)});
  EXPECT_TRUE(store.PlayerBluePrints[0].IsValueCompleted);
  EXPECT_FALSE(store.PlayerBluePrints[1].IsValueCompleted);
}

TEST_F(BluePrintStore, TestingModeFillsEveryCounterOnEachCreation) {
  MakeStore({Entry("Kong", 1, 0, 10), Entry("Ape", 2, 3, 5)}, true);
  EXPECT_EQ(prefs().GetInt("KongBluePrint"), 10);
  EXPECT_EQ(prefs().GetInt("ApeBluePrint"), 5);

  prefs().SetInt("KongBluePrint", 1);
  auto& again = MakeStore({Entry("Kong", 1, 0, 10), Entry("Ape", 2, 3, 5)}, true);
  EXPECT_EQ(prefs().GetInt("KongBluePrint"), 10);
  for (const auto& entry : again.PlayerBluePrints)
    EXPECT_TRUE(entry.IsValueCompleted) << entry.PlayerName;
}

// An id the table lacks answers what the previous query of the same kind found: -1 and 0 before
// any query has found an entry.
TEST_F(BluePrintStore, MissingIdsReturnThePreviousResult) {
  prefs().SetInt("KongBluePrint", 4);
  auto& store = MakeStore({Entry("Kong", 1, 0, 10), Entry("Ape", 2, 0, 5)});
  EXPECT_EQ(store.GetBluePrintValueById(9), -1);
  EXPECT_EQ(store.GetBluePrintFinalValueById(9), 0);

  EXPECT_EQ(store.GetBluePrintFinalValueById(2), 5);
  EXPECT_EQ(store.GetBluePrintValueById(1), 4);
  EXPECT_EQ(store.GetBluePrintValueById(9), 4);
  // The count query ran the target worker for gorilla 1 last.
  EXPECT_EQ(store.GetBluePrintFinalValueById(9), 10);
}

// An entry whose key was removed is not found by the count query, though its target still is.
TEST_F(BluePrintStore, CountQuerySkipsEntriesWithoutAStoredCount) {
  auto& store = MakeStore({Entry("Kong", 1, 3, 10)});
  prefs().DeleteKey("KongBluePrint");
  EXPECT_EQ(store.GetBluePrintValueById(1), -1);
  EXPECT_EQ(store.GetBluePrintFinalValueById(1), 10);
}

// An addition past the target stores the whole sum; the count query reports the target and the
// entry is complete from then on, so it takes no more additions.
TEST_F(BluePrintStore, AdditionPastTheTargetIsStoredWholeAndReadCapped) {
  auto& table = MakeTable({Row(1, 1, 4)});
  auto& store = MakeStore({Entry("Kong", 1, 8, 10)});
  ASSERT_TRUE(table.IsthereAnyRewardTogiveOrNot(1));
  store.SetBluePrintValueByID(1, 4);
  EXPECT_EQ(prefs().GetInt("KongBluePrint"), 12);
  EXPECT_EQ(store.GetBluePrintValueById(1), 10);
  EXPECT_TRUE(store.PlayerBluePrints[0].IsValueCompleted);
  EXPECT_EQ(prefs().GetInt("1BluePrintBoolValue"), 1);

  store.SetBluePrintValueByID(1, 4);
  EXPECT_EQ(prefs().GetInt("KongBluePrint"), 12);
}

// A huge addition stops at the edge of the 32-bit range instead of wrapping to a negative count.
TEST_F(BluePrintStore, AdditionsDoNotWrapAround) {
  auto& store = MakeStore({Entry("Kong", 1, 5, 2147483647)});
  store.SetBluePrintValueByID(1, 2147483647);
  EXPECT_EQ(prefs().GetInt("KongBluePrint"), 2147483647);
}

// Adding to a complete entry changes nothing and does not tell the reward table.
TEST_F(BluePrintStore, AdditionToACompleteEntryChangesNothing) {
  auto& table = MakeTable({Row(3, 1, 2)});
  auto& store = MakeStore({Entry("Kong", 1, 10, 10)});
  ASSERT_TRUE(table.IsthereAnyRewardTogiveOrNot(3));
  store.SetBluePrintValueByID(1, 2);
  EXPECT_EQ(prefs().GetInt("KongBluePrint"), 10);
  EXPECT_EQ(prefs().GetInt("3BluePrintBoolValue"), 0);
  EXPECT_TRUE(table.IsthereAnyRewardTogiveOrNot(3));
  store.SetBluePrintValueByID(7, 2);  // not in the table
  EXPECT_EQ(prefs().GetInt("3BluePrintBoolValue"), 0);
}

// With two entries for one gorilla the queries use the first; once it is complete, additions go
// to the second.
TEST_F(BluePrintStore, TwoEntriesForOneIdFillInTurn) {
  MakeTable({});
  auto& store = MakeStore({Entry("KongA", 1, 0, 2), Entry("KongB", 1, 0, 5)});
  store.SetBluePrintValueByID(1, 2);
  EXPECT_EQ(prefs().GetInt("KongABluePrint"), 2);
  store.SetBluePrintValueByID(1, 3);
  EXPECT_EQ(prefs().GetInt("KongABluePrint"), 2);
  EXPECT_EQ(prefs().GetInt("KongBBluePrint"), 3);
  EXPECT_EQ(store.GetBluePrintValueById(1), 2);
  EXPECT_EQ(store.GetBluePrintFinalValueById(1), 2);
}

// Without a live reward table an addition still counts.
TEST_F(BluePrintStore, AdditionWithoutARewardTableStillCounts) {
  auto& store = MakeStore({Entry("Kong", 1, 0, 10)});
  ASSERT_FALSE(silverback::BluePrintRewardByLevelWise::instance(engine));
  store.SetBluePrintValueByID(1, 3);
  EXPECT_EQ(store.GetBluePrintValueById(1), 3);
}

// The status by id answers from the cached flag, the status by name from the stored count; both
// say true for a complete entry after TestingMode or an addition.
TEST_F(BluePrintStore, StatusQueriesAnswerByMessage) {
  MakeTable({});
  auto& store = MakeStore({Entry("Kong", 1, 0, 3), Entry("Ape", 2, 0, 5)});
  Requester& asker = MakeRequester();

  store.GetBluePrintStatusById(1, &asker.gameObject());
  store.GetBluePrintStatusByName("KongBluePrint", &asker.gameObject());
  store.SetBluePrintValueByID(1, 3);
  store.GetBluePrintStatusById(1, &asker.gameObject());
  store.GetBluePrintStatusByName("KongBluePrint", &asker.gameObject());
  EXPECT_EQ(asker.statuses, (std::vector<bool>{false, false, true, true}));

  // The cache and the store part ways when the store is changed behind the manager's back.
  prefs().SetInt("ApeBluePrint", 5);
  store.GetBluePrintStatusById(2, &asker.gameObject());
  store.GetBluePrintStatusByName("ApeBluePrint", &asker.gameObject());
  EXPECT_EQ(asker.statuses, (std::vector<bool>{false, false, true, true, false, true}));

  auto& tested = MakeStore({Entry("Kong", 1, 0, 3), Entry("Ape", 2, 0, 5)}, true);
  asker.statuses.clear();
  tested.GetBluePrintStatusById(2, &asker.gameObject());
  tested.GetBluePrintStatusByName("ApeBluePrint", &asker.gameObject());
  EXPECT_EQ(asker.statuses, (std::vector<bool>{true, true}));
}

TEST_F(BluePrintStore, StatusQueriesWithNothingToAnswer) {
  auto& store = MakeStore({Entry("Kong", 1, 0, 3)});
  Requester& asker = MakeRequester();
  prefs().SetInt("_score", 100);

  store.GetBluePrintStatusByName("NoSuchKey", &asker.gameObject());
  EXPECT_EQ(CountLogged("Wrong String given to Check = NoSuchKey"), 1);
  store.GetBluePrintStatusByName("_score", &asker.gameObject());  // a key of something else
  store.GetBluePrintStatusById(5, &asker.gameObject());
  store.GetBluePrintStatusById(1, nullptr);
  store.GetBluePrintStatusByName("KongBluePrint", nullptr);
  EXPECT_TRUE(asker.statuses.empty());
  EXPECT_EQ(CountLogged("Wrong String given to Check = _score"), 0);

  // A destroyed asker gets nothing and nothing fails.
  engine::Ref<engine::GameObject> gone = &asker.gameObject();
  engine.Destroy(asker.gameObject());
  engine.Frame();
  store.GetBluePrintStatusById(1, gone);
}

}  // namespace
}  // namespace blueprint_test
