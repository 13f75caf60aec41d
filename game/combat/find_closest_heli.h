#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/combat/scene_requirement.h"
#include "game/combat/spawn_slot.h"

namespace silverback {

// Brings police helicopters into play near its object: while fewer than three of its helicopters
// are alive, it looks each frame for free spawn points more than 15 and less than
// `spawnDistance` away and copies one of the level's helicopters there, one per free slot. A slot
// is freed 5 s after its helicopter has been destroyed. It knows no budget.
class FindClosestHeli : public engine::Behaviour {
  SB_COMPONENT(FindClosestHeli, engine::Behaviour)
 public:
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, pointsTospawn);
  SB_FIELD(engine::Ref<engine::GameObject>, Enemy);
  SB_FIELD(engine::Ref<engine::GameObject>, Enemy2);
  SB_FIELD(engine::Ref<engine::GameObject>, Enemy3);
  SB_FIELD(float, spawnDistance) = 0;
  SB_FIELD(engine::Ref<engine::GameObject>, tempObj);
  SB_FIELD(engine::Ref<engine::GameObject>, temp2);
  SB_FIELD(engine::Ref<engine::GameObject>, temp3);
  SB_FIELD(float, dis) = 0;
  SB_FIELD(bool, one) = false;
  SB_FIELD(bool, two) = false;
  SB_FIELD(bool, three) = false;

  void Update() override;
  void OnDisable() override;

  SB_METHOD(engine::Routine, checkObjOne)();
  SB_METHOD(engine::Routine, checkObjTwo)();
  SB_METHOD(engine::Routine, checkObjThree)();

 private:
  SpawnSlot Slot(int k);
  void Fill(int k, engine::GameObject& point, bool& owned);
  void StartDueReleases();
  engine::Routine Release(int k);

  SceneRequirement requirement_;
};

}  // namespace silverback
