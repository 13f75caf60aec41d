/*
 * Exercises a settings store holding int, float and string values under string keys, in memory and
 * in the file that Save writes. Each test gets its own fixture with a scratch directory, a log and
 * a store opened on first use. Reopen drops the store object and loads the same file again, so
 * what is read afterwards comes from the file and not from memory. Put and ExpectHolds write and
 * check a value of whichever type a variant holds, and Samples supplies the edge cases they are
 * run over.
 */
#include "engine/settings/settings_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/settings/scratch_dir.h"

namespace {

using Value = std::variant<std::int32_t, float, std::string>;

class SettingsStoreTest : public testing::Test {
 protected:
  std::filesystem::path File() const { return dir_ / "settings.db"; }
  // Opens the store on the first call and hands back the same one afterwards, so a test may call
  // it repeatedly without losing unsaved changes.
  engine::SettingsStore& Store() { return store_ ? *store_ : store_.emplace(File(), log_); }
  // Closes the store (without saving) and opens the file again.
  engine::SettingsStore& Reopen() {
    // The reset has to come first: with the optional still filled, Store() would return the old
    // object and its in-memory values.
    store_.reset();
    return Store();
  }

  // Members are destroyed in reverse order, so the store goes before the log it was given and
  // before the directory object its file lies in.
  sbtest::ScratchDir dir_;
  engine::Log log_;
  std::optional<engine::SettingsStore> store_;
};

void Put(engine::SettingsStore& store, const std::string& key, const Value& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value))
    store.SetInt(key, *number);
  else if (const auto* real = std::get_if<float>(&value))
    store.SetFloat(key, *real);
  else
    store.SetString(key, std::get<std::string>(value));
}

// Reads `key` back as the type of `expected`, and checks the other two types give their fallbacks.
void ExpectHolds(const engine::SettingsStore& store, const std::string& key,
                 const Value& expected) {
  // The helper runs in loops over many keys, so a failure inside it needs the key to be traceable.
  SCOPED_TRACE("key \"" + key + "\"");
  EXPECT_TRUE(store.HasKey(key));
  const auto* number = std::get_if<std::int32_t>(&expected);
  const auto* real = std::get_if<float>(&expected);
  const auto* text = std::get_if<std::string>(&expected);
  // No checked value equals -7 or "fb", so a fallback can't be mistaken for stored data. A getter
  // of another type must not convert: for 3.0f GetInt gives -7 and not 3, and for the string "12"
  // it gives -7 and not 12.
  EXPECT_EQ(store.GetInt(key, -7), number ? *number : -7);
  EXPECT_EQ(store.GetString(key, "fb"), text ? *text : "fb");
  const float got = store.GetFloat(key, -7.0f);
  // NaN compares unequal even to itself, so the equality check below would fail on a correct round
  // trip.
  if (real && std::isnan(*real)) {
    EXPECT_TRUE(std::isnan(got)) << got;
  } else {
    EXPECT_EQ(got, real ? *real : -7.0f);
  }
}

// Built once and shared by the write and read loops. The keys are distinct, so no sample
// overwrites another. Strings with an embedded nul pass their length, since construction from a
// bare pointer would stop at the nul: "key\0with nul" is 3 + 1 + 8 = 12 characters.
const std::vector<std::pair<std::string, Value>>& Samples() {
  static const std::vector<std::pair<std::string, Value>> samples = {
      {"zero", std::int32_t{0}},
      {"negative", std::int32_t{-42}},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"fraction", 0.1f},
      {"whole float", 3.0f},
      {"tiny float", std::numeric_limits<float>::denorm_min()},
      {"infinity", -std::numeric_limits<float>::infinity()},
      {"not a number", std::numeric_limits<float>::quiet_NaN()},
      {"empty string", std::string()},
      {"digits string", std::string("12")},
      {"unicode", std::string("Gorille \xc3\xa9nerv\xc3\xa9 \xf0\x9f\xa6\x8d")},
      {"embedded nul", std::string("a\0b", 3)},
      {"'; DROP TABLE settings; --", std::string("\"quoted\" 'value'")},
      {"", std::int32_t{5}},
      {std::string("key\0with nul", 12), std::int32_t{6}},
  };
  return samples;
}

TEST_F(SettingsStoreTest, AbsentKeysReadZeroOrTheFallback) {
  auto& store = Store();
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("missing"), 0.0f);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_EQ(store.GetInt("missing", 9), 9);
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("missing", "x"), "x");
  // Reading an absent key is an ordinary case and must leave no log line.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsStoreTest, EveryTypeRoundTripsInMemoryAndThroughTheFile) {
  auto& store = Store();
  // All samples are written before the first is read, so a write that disturbed another key shows
  // up.
  for (const auto& [key, value] : Samples())
    Put(store, key, value);
  for (const auto& [key, value] : Samples())
    ExpectHolds(store, key, value);
  ASSERT_TRUE(store.Save());

  auto& reopened = Reopen();
  for (const auto& [key, value] : Samples())
    ExpectHolds(reopened, key, value);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsStoreTest, SettingAnotherTypeReplacesTheValue) {
  auto& store = Store();
  store.SetInt("volume", 3);
  store.SetFloat("volume", 0.5f);
  // ExpectHolds also asks for the int, which must now give the fallback and not the earlier 3: a
  // key holds one value of one type.
  ExpectHolds(store, "volume", 0.5f);
  store.SetString("volume", "loud");
  ExpectHolds(store, "volume", std::string("loud"));
  ASSERT_TRUE(store.Save());
  // The file already has a string under this key, so the second Save must replace both its type
  // and its value.
  store.SetInt("volume", 8);
  ASSERT_TRUE(store.Save());
  ExpectHolds(Reopen(), "volume", std::int32_t{8});
}

TEST_F(SettingsStoreTest, DeletesReachTheFile) {
  auto& store = Store();
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetString("c", "three");
  ASSERT_TRUE(store.Save());

  store.DeleteKey("a");
  // Deleting an unknown key is harmless, and the Save after it must still succeed.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  ASSERT_TRUE(store.Save());
  auto& after_delete = Reopen();
  EXPECT_FALSE(after_delete.HasKey("a"));
  EXPECT_EQ(after_delete.GetInt("b"), 2);

  // The keys cleared here were loaded from the file, not set in this session, so the next Save
  // must remove them there too.
  after_delete.DeleteAll();
  EXPECT_FALSE(after_delete.HasKey("b"));
  after_delete.SetInt("d", 4);  // a value set after DeleteAll survives it
  ASSERT_TRUE(after_delete.Save());
  auto& after_clear = Reopen();
  EXPECT_FALSE(after_clear.HasKey("b"));
  EXPECT_FALSE(after_clear.HasKey("c"));
  EXPECT_EQ(after_clear.GetInt("d"), 4);
}

// Only Save writes the file: whatever changed after the last Save is gone after a reopen.
TEST_F(SettingsStoreTest, ChangesNotSavedAreLostOnReopen) {
  auto& store = Store();
  store.SetInt("saved", 1);
  store.SetInt("changed", 1);
  ASSERT_TRUE(store.Save());
  store.SetInt("changed", 2);
  store.SetInt("unsaved", 3);
  store.DeleteKey("saved");

  // Three kinds of unsaved change are discarded together: an altered value, a new key and a
  // deletion.
  auto& reopened = Reopen();
  EXPECT_EQ(reopened.GetInt("saved"), 1);
  EXPECT_EQ(reopened.GetInt("changed"), 1);
  EXPECT_FALSE(reopened.HasKey("unsaved"));

  reopened.DeleteAll();
  EXPECT_EQ(Reopen().GetInt("saved"), 1);
}

TEST_F(SettingsStoreTest, LeavesNoJournalBesideTheFileAfterSave) {
  // The store stays open while the directory is listed, so nothing here relies on closing it to
  // tidy up.
  Store().SetInt("a", 1);
  ASSERT_TRUE(Store().Save());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"settings.db"});
}

}  // namespace
