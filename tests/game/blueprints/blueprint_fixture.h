/*
 * Builds the small worlds that the blueprint tests run in. Tests fill tables with Entry and Row,
 * hand them to MakeStore and MakeTable, and read the outcome from prefs(), the log or a Requester.
 * The settings belong to the fixture's one engine, so counts and flags written by one store or
 * table are still there for the next one made in the same test.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/services.h"
#include "engine/settings/settings_store.h"
#include "game/blueprints/blue_print_manager.h"
#include "game/blueprints/blue_print_reward_by_level_wise.h"

namespace blueprint_test {

// The stem is both the name and the start of the settings key: "Kong" keeps its count under
// "KongBluePrint".
inline silverback::BluePrints Entry(std::string stem, std::int32_t id, std::int32_t initial,
                                    std::int32_t target) {
  silverback::BluePrints entry;
  // Copied before the next line moves from `stem`; in the other order the name would read a
  // moved-from string.
  entry.PlayerName = stem;
  entry.PlayerPrefString = std::move(stem);
  entry.PlayerID = id;
  entry.InitialValue = initial;
  entry.FinalValue = target;
  return entry;
}

inline silverback::LevelNoAndRewardQuantity Row(std::int32_t level, std::int32_t gorilla,
                                                std::int32_t quantity) {
  silverback::LevelNoAndRewardQuantity row;
  row.RewardName = "Level " + std::to_string(level);
  row.LevelNumber = level;
  row.PlayerID = gorilla;
  row.QuantityToGiveBluePrints = quantity;
  return row;
}

// Records the answers of the store and of the reward table.
class Requester : public engine::Behaviour {
  SB_COMPONENT(Requester, engine::Behaviour)
 public:
  std::vector<bool> statuses;
  std::vector<std::vector<std::int32_t>> rewards;

  SB_METHOD(void, BluePrintStatusIs)(bool complete) { statuses.push_back(complete); }
  SB_METHOD(void, BluePrintRewardIs)(engine::Ref<engine::Object> details);
};

// An engine with an in-memory settings store. Each Make... creates its behaviour on an object
// that is shown only once the table is in place, as a scene file would.
class BlueprintTest : public ::testing::Test {
 protected:
  BlueprintTest() { engine::InstallServices(engine); }

  // A test may call this twice: the earlier store is not destroyed, but `instance` then refers to
  // the newer one.
  silverback::BluePrintManager& MakeStore(std::vector<silverback::BluePrints> table,
                                          bool testingMode = false) {
    engine::GameObject& o = engine.scenes().GetActiveScene().CreateObject("Store", nullptr, false);
    auto& store = o.AddComponent<silverback::BluePrintManager>();
    store.PlayerBluePrints = std::move(table);
    store.TestingMode = testingMode;
    // The start-up pass runs here, so on return the initial counts are in prefs() and the
    // completion flags are set.
    o.SetActive(true);
    return store;
  }
  silverback::BluePrintRewardByLevelWise& MakeTable(
      std::vector<silverback::LevelNoAndRewardQuantity> rows) {
    engine::GameObject& o = engine.scenes().GetActiveScene().CreateObject("Table", nullptr, false);
    auto& table = o.AddComponent<silverback::BluePrintRewardByLevelWise>();
    table.RewardsOnLevel = std::move(rows);
    // Activation stores 0 for levels that have no flag yet and reads existing flags back into the
    // rows.
    o.SetActive(true);
    return table;
  }
  Requester& MakeRequester() { return engine.CreateObject("Requester").AddComponent<Requester>(); }

  engine::SettingsStore& prefs() { return engine.prefs(); }
  // Counts exact lines, not lines that merely contain the text.
  int CountLogged(const std::string& line) {
    const auto lines = engine.log().Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  engine::Engine engine;
};

}  // namespace blueprint_test
