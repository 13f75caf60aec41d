#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/blueprints/blue_prints.h"

namespace silverback {

// The blueprint counters of the gorillas: one stored count per table entry, a target for each,
// and a cached completion flag. Searches take the first matching entry in table order.
//
// The two value queries leave their answer in a member and return it, so a query that finds no
// entry answers what the previous query of its kind found (-1 and 0 before any).
class BluePrintManager : public engine::Behaviour {
  SB_COMPONENT(BluePrintManager, engine::Behaviour)
 public:
  SB_CLASS_FIELD(engine::Ref<BluePrintManager>, instance);

  SB_FIELD(bool, TestingMode) = false;
  SB_FIELD(std::vector<BluePrints>, PlayerBluePrints);
  SB_FIELD(std::string, LocalString) = "BluePrint";
  SB_FIELD(std::int32_t, LocalVarToReturn) = -1;
  SB_FIELD(std::int32_t, LocalFinalValueParameter) = 0;

  // Publishes the store and creates the missing keys; with TestingMode, fills every counter.
  void Awake() override;

  // The stored count, capped at the target.
  SB_METHOD(std::int32_t, GetBluePrintValueById)(std::int32_t IDToSearch);
  SB_METHOD(std::int32_t, GetBluePrintFinalValueById)(std::int32_t IDToSearch);
  // Both answer with the message "BluePrintStatusIs" (bool) to `object`.
  SB_METHOD(void, GetBluePrintStatusById)
  (std::int32_t IDToSearch, engine::Ref<engine::GameObject> object);
  SB_METHOD(void, GetBluePrintStatusByName)
  (std::string StringToSearch, engine::Ref<engine::GameObject> object);
  // Adds to the first incomplete counter of that gorilla and tells the reward table that the
  // pending level's reward has been given.
  SB_METHOD(void, SetBluePrintValueByID)(std::int32_t IDofPlayer, std::int32_t ValueToAdd);

  SB_METHOD(void, SetPlayerPrefs)();
  SB_METHOD(void, GiveAllBluePrints)();
  SB_METHOD(void, SetBluePrintsBool)();
  SB_METHOD(void, LocalGetBluePrintValueById)(std::int32_t TempID);
  SB_METHOD(void, LocalGetBluePrintFinalValueById)(std::int32_t TempID);

  // The settings-store key of an entry's count.
  std::string KeyOf(const BluePrints& entry) const { return entry.PlayerPrefString + LocalString; }
};

}  // namespace silverback
