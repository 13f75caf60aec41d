/*
 * Keeps each gorilla's blueprint count in the settings store and compares it with the target in
 * PlayerBluePrints. Awake creates missing counts and works out the completion flags; afterwards
 * SetBluePrintValueByID raises a count and its flag, and the queries read them. The store holds
 * the counts, while IsValueCompleted is a copy in memory, derived from them.
 */
#include "game/blueprints/blue_print_manager.h"

#include "engine/core/engine.h"
#include "engine/settings/settings_store.h"
#include "game/blueprints/blue_print_reward_by_level_wise.h"
#include "game/level/coin_sum.h"

namespace silverback {

SB_DEFINE_COMPONENT(BluePrintManager);

void BluePrintManager::Awake() {
  instance() = this;
  // Keys come first and flags last, so the flags are worked out from counts that exist and, with
  // TestingMode, are already filled.
  SetPlayerPrefs();
  if (TestingMode) GiveAllBluePrints();
  SetBluePrintsBool();
}

void BluePrintManager::SetPlayerPrefs() {
  // An existing key is left alone, which keeps the saved progress from being reset at each start.
  for (const BluePrints& entry : PlayerBluePrints)
    if (!Prefs().HasKey(KeyOf(entry))) Prefs().SetInt(KeyOf(entry), entry.InitialValue);
}

void BluePrintManager::GiveAllBluePrints() {
  for (const BluePrints& entry : PlayerBluePrints)
    Prefs().SetInt(KeyOf(entry), entry.FinalValue);
}

void BluePrintManager::SetBluePrintsBool() {
  for (BluePrints& entry : PlayerBluePrints)
    if (Prefs().HasKey(KeyOf(entry)))
      entry.IsValueCompleted = Prefs().GetInt(KeyOf(entry)) >= entry.FinalValue;
}

std::int32_t BluePrintManager::GetBluePrintValueById(std::int32_t IDToSearch) {
  LocalGetBluePrintValueById(IDToSearch);
  return LocalVarToReturn;
}

std::int32_t BluePrintManager::GetBluePrintFinalValueById(std::int32_t IDToSearch) {
  LocalGetBluePrintFinalValueById(IDToSearch);
  return LocalFinalValueParameter;
}

void BluePrintManager::LocalGetBluePrintValueById(std::int32_t TempID) {
  for (const BluePrints& entry : PlayerBluePrints) {
    if (entry.PlayerID != TempID || !Prefs().HasKey(KeyOf(entry))) continue;
    LocalVarToReturn = Prefs().GetInt(KeyOf(entry));
    LocalGetBluePrintFinalValueById(TempID);
    // Only the answer is capped: a stored 12 with a target of 10 returns 10 and stays 12 in the
    // store.
    if (LocalVarToReturn > LocalFinalValueParameter) LocalVarToReturn = LocalFinalValueParameter;
    return;
  }
}

void BluePrintManager::LocalGetBluePrintFinalValueById(std::int32_t TempID) {
  for (const BluePrints& entry : PlayerBluePrints) {
    if (entry.PlayerID != TempID) continue;
    LocalFinalValueParameter = entry.FinalValue;
    return;
  }
}

void BluePrintManager::GetBluePrintStatusById(std::int32_t IDToSearch,
                                              engine::Ref<engine::GameObject> object) {
  for (const BluePrints& entry : PlayerBluePrints) {
    if (entry.PlayerID != IDToSearch) continue;
    if (object) object->SendMessage("BluePrintStatusIs", entry.IsValueCompleted);
    return;
  }
}

void BluePrintManager::GetBluePrintStatusByName(std::string StringToSearch,
                                                engine::Ref<engine::GameObject> object) {
  if (!Prefs().HasKey(StringToSearch)) {
    engine().log().Error("Wrong String given to Check = " + StringToSearch);
    return;
  }
  for (const BluePrints& entry : PlayerBluePrints) {
    if (KeyOf(entry) != StringToSearch) continue;
    // Compared afresh with the store, whereas the search by id sends the cached flag.
    const bool complete = Prefs().GetInt(StringToSearch) >= entry.FinalValue;
    if (object) object->SendMessage("BluePrintStatusIs", complete);
    return;
  }
}

void BluePrintManager::SetBluePrintValueByID(std::int32_t IDofPlayer, std::int32_t ValueToAdd) {
  for (BluePrints& entry : PlayerBluePrints) {
    const std::string key = KeyOf(entry);
    // Completed entries are passed over, so a gorilla with several entries fills them in table
    // order. The surplus is not carried on: with 4 stored and a target of 5, adding 3 stores 7 and
    // completes that entry alone.
    if (entry.PlayerID != IDofPlayer || entry.IsValueCompleted || !Prefs().HasKey(key)) continue;
    Prefs().SetInt(key, SaturatingAdd(Prefs().GetInt(key), ValueToAdd));
    if (BluePrintRewardByLevelWise::instance(engine()))
      BluePrintRewardByLevelWise::instance(engine())->RewardGivenSaveBool(IDofPlayer);
    if (Prefs().GetInt(key) >= entry.FinalValue) entry.IsValueCompleted = true;
    return;
  }
}

}  // namespace silverback
