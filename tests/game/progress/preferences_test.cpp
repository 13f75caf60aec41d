/*
 * Checks how the progress record moves integers between the game and the settings store. A record
 * is a snapshot: Instance reads the ten keys, getters answer from the copy, and a setter changes
 * one field and then writes all ten back. Nothing reaches the disk until the store is saved, which
 * Reset does itself and the setters do not. The selected car bypasses the record and has a key of
 * its own. The fixture keeps the store in a scratch file, so a test can drop it unsaved and see
 * what was really written.
 */
#include "game/progress/preferences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/settings/scratch_dir.h"
#include "game/progress/player_pref_handler.h"

namespace {

using silverback::PlayerPrefHandler;
using silverback::Preferences;

// Getter and setter share one name, so the types of the two member pointers decide which overload
// each table entry takes.
struct Property {
  const char* name;
  const char* key;
  std::int32_t (Preferences::*get)() const;
  void (Preferences::*set)(std::int32_t);
};

// Every property with the key it lives under; `sound` shares "_sound" with `Sound`.
const Property kProperties[] = {
    {"Sound", "_sound", &Preferences::Sound, &Preferences::Sound},
    {"sound", "_sound", &Preferences::sound, &Preferences::sound},
    {"LevelCareerMode", "_LevelCareerMode", &Preferences::LevelCareerMode,
     &Preferences::LevelCareerMode},
    {"LevelUnlockCareerMode", "_LevelUnlockCareerMode", &Preferences::LevelUnlockCareerMode,
     &Preferences::LevelUnlockCareerMode},
    {"TotalKill", "TotalKill", &Preferences::TotalKill, &Preferences::TotalKill},
    {"GorillaID", "gorillaID", &Preferences::GorillaID, &Preferences::GorillaID},
    {"Score", "_score", &Preferences::Score, &Preferences::Score},
    {"Mode", "_Mode", &Preferences::Mode, &Preferences::Mode},
    {"MediKit", "_MediKit", &Preferences::MediKit, &Preferences::MediKit},
    {"Grenade", "_Greanade", &Preferences::Grenade, &Preferences::Grenade},
    {"Weather", "_Weather", &Preferences::Weather, &Preferences::Weather},
};

// Ten keys for eleven properties, since two of them share "_sound".
const std::vector<std::string> kKeys = {"_sound",    "_LevelCareerMode", "_LevelUnlockCareerMode",
                                        "TotalKill", "gorillaID",        "_score",
                                        "_Mode",     "_MediKit",         "_Greanade",
                                        "_Weather"};

class PreferencesTest : public testing::Test {
 protected:
  // Opens the store on first use and then returns the same one until Reopen drops it.
  engine::SettingsStore& Store() {
    return store_ ? *store_ : store_.emplace(dir_ / "settings.db", log_);
  }
  // Closes the store without saving and opens its file again.
  engine::SettingsStore& Reopen() {
    // The old store must be gone before Store opens the file again, or the test would go on
    // reading values from memory.
    store_.reset();
    return Store();
  }
  Preferences Record() { return Preferences::Instance(Store()); }

  // Members are destroyed in reverse order, so the store goes first, while its directory and log
  // still exist.
  sbtest::ScratchDir dir_;
  engine::Log log_;
  std::optional<engine::SettingsStore> store_;
};

TEST_F(PreferencesTest, FreshStoreReadsZeroEverywhereAndCreatesNoKey) {
  const Preferences record = Record();
  for (const auto& property : kProperties)
    EXPECT_EQ((record.*property.get)(), 0) << property.name;
  // The selected car is the exception: a missing key reads as 1, not 0.
  EXPECT_EQ(PlayerPrefHandler::getSelectedCar(Store()), 1);
  for (const auto& key : kKeys)
    EXPECT_FALSE(Store().HasKey(key)) << key;
}

TEST_F(PreferencesTest, EachPropertyReadsOnlyItsOwnKey) {
  for (const auto& property : kProperties) {
    SCOPED_TRACE(property.name);
    // Clears the previous round, so 42 is the only value in the store and a getter tied to the
    // wrong key shows up at once.
    Store().DeleteAll();
    Store().SetInt(property.key, 42);
    const Preferences record = Record();
    for (const auto& other : kProperties) {
      // Compared by key and not by name, because Sound and sound must both read 42 from "_sound".
      const bool same_key = std::string(other.key) == property.key;
      EXPECT_EQ((record.*other.get)(), same_key ? 42 : 0) << other.name;
    }
  }
}

TEST_F(PreferencesTest, FirstSetterWritesAllTenKeysNineOfThemZero) {
  for (const auto& property : kProperties) {
    SCOPED_TRACE(property.name);
    Store().DeleteAll();
    Preferences record = Record();
    (record.*property.set)(7);
    EXPECT_EQ((record.*property.get)(), 7);
    for (const auto& key : kKeys) {
      EXPECT_TRUE(Store().HasKey(key)) << key;
      // With "_score" set to 7, for example, the other nine keys come into being holding 0.
      EXPECT_EQ(Store().GetInt(key), key == property.key ? 7 : 0) << key;
    }
    // The key in use is "_Greanade"; existing values would be lost to the game under any other
    // spelling.
    EXPECT_FALSE(Store().HasKey("_Grenade"));
    EXPECT_EQ((Record().*property.get)(), 7);
  }
}

TEST_F(PreferencesTest, SettersChangeTheStoreButDoNotSaveIt) {
  Record().Score(500);
  EXPECT_EQ(Store().GetInt("_score"), 500);
  // The 500 was only in memory, so the reopened file gives 0. Callers that need a value to last
  // must save the store.
  EXPECT_EQ(Preferences::Instance(Reopen()).Score(), 0);
}

TEST_F(PreferencesTest, ChangesThroughFreshRecordsAddUp) {
  // Reading and writing through new records keeps the fields current: the second score change
  // starts from 100 and gives 150, and the two kits are not overwritten in between.
  Record().Score(Record().Score() + 100);
  Record().MediKit(Record().MediKit() + 2);
  Record().Score(Record().Score() + 50);
  EXPECT_EQ(Record().Score(), 150);
  EXPECT_EQ(Record().MediKit(), 2);
}

// Why records are taken, used and dropped at once: a kept record writes its stale fields back.
TEST_F(PreferencesTest, AKeptRecordWritesItsStaleValuesBack) {
  Preferences kept = Record();
  Record().Score(300);
  EXPECT_EQ(kept.Score(), 0);
  // Setting the kits also writes the score of 0 that this record read earlier, which wipes out the
  // 300.
  kept.MediKit(1);
  EXPECT_EQ(Record().Score(), 0);
  EXPECT_EQ(Record().MediKit(), 1);
}

TEST_F(PreferencesTest, ResetWipesTheWholeStoreOnDisk) {
  for (const auto& property : kProperties)
    (Record().*property.set)(5);
  PlayerPrefHandler::setSelectedCar(Store(), 3);
  Store().SetInt("SilverbackBluePrint", 4);
  Store().SetString("name", "Kong");
  // Saved first, so that there is something on disk for Reset to remove.
  ASSERT_TRUE(Store().Save());

  Preferences record = Record();
  record.Reset();
  for (const auto& property : kProperties) {
    // Reset clears the fields of the record itself as well; otherwise its next setter would bring
    // the old values back.
    EXPECT_EQ((record.*property.get)(), 0) << property.name;
    EXPECT_EQ((Record().*property.get)(), 0) << property.name;
  }
  // Reopen does not save, so keys missing here prove that Reset wrote the empty store to disk.
  auto& reopened = Reopen();
  for (const auto& key : kKeys)
    EXPECT_FALSE(reopened.HasKey(key)) << key;
  for (const char* key : {"selectedcar", "SilverbackBluePrint", "name"})
    EXPECT_FALSE(reopened.HasKey(key)) << key;
  EXPECT_EQ(PlayerPrefHandler::getSelectedCar(reopened), 1);
}

TEST_F(PreferencesTest, SelectedCarLivesUnderItsOwnKeyAndDefaultsToOne) {
  // Zero comes first because a stored 0 must be told apart from a missing key, which reads as 1.
  for (const std::int32_t car : {0, 4, 1}) {
    PlayerPrefHandler::setSelectedCar(Store(), car);
    EXPECT_EQ(Store().GetInt("selectedcar"), car);
    EXPECT_EQ(PlayerPrefHandler::getSelectedCar(Store()), car);
  }
  for (const auto& key : kKeys)
    EXPECT_FALSE(Store().HasKey(key)) << key;
  Store().DeleteKey("selectedcar");
  EXPECT_EQ(PlayerPrefHandler::getSelectedCar(Store()), 1);
}

}  // namespace
