#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace silverback {

// A timed loading overlay over a panel change: fills its bar over 5 s of game time, then reveals
// `Screen` and hides itself. The medium banner shows while the bar fills, the first small banner
// once it is nearly full.
class FakeLoadingScreen : public engine::Behaviour {
  SB_COMPONENT(FakeLoadingScreen, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::Image>, filBar);
  SB_FIELD(engine::Ref<engine::GameObject>, Screen);
  SB_FIELD(bool, oneTime) = false;
  SB_FIELD(bool, medium) = false;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace silverback
