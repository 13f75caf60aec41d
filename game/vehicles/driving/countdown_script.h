#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/vehicles/driving/game_master_loop.h"

namespace silverback {

// The 3-2-1 before a run: shows 3, 2 and 1 a second apart and starts the game once three whole
// seconds of game time have passed (so it stands still while paused).
class CountdownScript : public engine::Behaviour {
  SB_COMPONENT(CountdownScript, engine::Behaviour)
 public:
  SB_FIELD(std::int32_t, countDown) = 3;
  SB_FIELD(bool, startCountingDown) = false;
  SB_FIELD(engine::Ref<engine::Text>, countDownText);
  SB_FIELD(float, startTime) = 0;
  SB_FIELD(engine::Ref<GameMasterLoop>, gameMasterLoop);
  SB_FIELD(std::int32_t, oldSeconds) = 0;

  void Start() override;
  void FixedUpdate() override;

  SB_METHOD(void, startCounting)();
  SB_METHOD(void, updateImage)();
};

}  // namespace silverback
