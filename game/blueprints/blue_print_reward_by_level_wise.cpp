/*
 * Tracks which level rewards have been given, with a stored 0 or 1 per row copied into
 * IsRewardGivenOnThisLevel. A caller first asks IsthereAnyRewardTogiveOrNot, which remembers the
 * level when its reward is pending; GiveRewardDetails sends the gorilla id and quantity.
 * BluePrintManager::SetBluePrintValueByID calls RewardGivenSaveBool, which marks the remembered
 * level.
 */
#include "game/blueprints/blue_print_reward_by_level_wise.h"

#include "engine/settings/settings_store.h"
#include "game/blueprints/blue_print_reward_array.h"

namespace silverback {

SB_DEFINE_COMPONENT(BluePrintRewardByLevelWise);

void BluePrintRewardByLevelWise::Awake() {
  instance() = this;
  SetPlayerPrefs();
  LoadPlayerPrefsValue();
}

void BluePrintRewardByLevelWise::SetPlayerPrefs() {
  for (const LevelNoAndRewardQuantity& row : RewardsOnLevel)
    if (!Prefs().HasKey(KeyOf(row))) Prefs().SetInt(KeyOf(row), 0);
}

void BluePrintRewardByLevelWise::LoadPlayerPrefsValue() {
  for (LevelNoAndRewardQuantity& row : RewardsOnLevel)
    row.IsRewardGivenOnThisLevel = Prefs().GetInt(KeyOf(row)) != 0;
}

bool BluePrintRewardByLevelWise::IsthereAnyRewardTogiveOrNot(std::int32_t WhichLevelIsCompleted) {
  CheckForReward(WhichLevelIsCompleted);
  return LocalBoolValue;
}

void BluePrintRewardByLevelWise::CheckForReward(std::int32_t WhichLevelIsCompleted) {
  // Cleared first, so a level without a row answers false instead of repeating the last answer.
  LocalBoolValue = false;
  for (const LevelNoAndRewardQuantity& row : RewardsOnLevel) {
    if (row.LevelNumber != WhichLevelIsCompleted) continue;
    if (!row.IsRewardGivenOnThisLevel) {
      LocalBoolValue = true;
      SaveRequesterLevelNumber = WhichLevelIsCompleted;
    }
    return;
  }
}

void BluePrintRewardByLevelWise::GiveRewardDetails(engine::Ref<engine::GameObject> RequesterObj,
                                                   std::int32_t WhichLevelIsCompleted) {
  BluePrintRewardArray details;
  for (const LevelNoAndRewardQuantity& row : RewardsOnLevel) {
    if (row.LevelNumber != WhichLevelIsCompleted) continue;
    details.values[0] = row.PlayerID;
    details.values[1] = row.QuantityToGiveBluePrints;
  }
  // A level without a row still sends the message, with 0 and 0.
  if (RequesterObj)
    RequesterObj->SendMessage("BluePrintRewardIs", engine::Ref<engine::Object>(&details));
}

void BluePrintRewardByLevelWise::RewardGivenSaveBool(std::int32_t /*IDofPlayer*/) {
  for (LevelNoAndRewardQuantity& row : RewardsOnLevel) {
    // The level comes from the last check that found a pending reward: after a true answer for
    // level 5, the row of level 5 is marked.
    if (row.LevelNumber != SaveRequesterLevelNumber) continue;
    row.IsRewardGivenOnThisLevel = true;
    Prefs().SetInt(KeyOf(row), 1);
    return;
  }
}

}  // namespace silverback
