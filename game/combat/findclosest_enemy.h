#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/combat/scene_requirement.h"
#include "game/combat/spawn_slot.h"

namespace silverback {

class LevelStats;
class pointState;

// Brings police cars into play near its object: each frame it looks for free spawn points more
// than 50 and less than `spawnDistance` away and, while the level's police budget lasts, copies
// one of the level's police cars there (in helicopter levels a helicopter too, at the matching
// helicopter point). Up to three at a time, one per slot; a slot is freed 5 s after its car has
// been destroyed.
class FindclosestEnemy : public engine::Behaviour {
  SB_COMPONENT(FindclosestEnemy, engine::Behaviour)
 public:
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, pointsTospawn);
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, pointTospwanForheli);
  SB_FIELD(engine::Ref<engine::GameObject>, Enemy);
  SB_FIELD(engine::Ref<engine::GameObject>, Enemy2);
  SB_FIELD(engine::Ref<engine::GameObject>, Enemy3);
  SB_FIELD(engine::Ref<engine::GameObject>, heli);
  SB_FIELD(engine::Ref<engine::GameObject>, heli2);
  SB_FIELD(engine::Ref<engine::GameObject>, heli3);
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
  engine::Ref<engine::GameObject>& HeliOf(int k);
  void Fill(int k, std::size_t index, engine::GameObject& point, pointState& state,
            LevelStats& level);
  void StartDueReleases();
  engine::Routine Release(int k);

  SceneRequirement requirement_;
};

}  // namespace silverback
