#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace silverback {

// The first visit after installation plays a 49-s introduction before the gameplay objects are
// revealed; every later visit reveals them at once.
class EnableTheScene : public engine::Behaviour {
  SB_COMPONENT(EnableTheScene, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::GameObject>, GamePlay);
  SB_FIELD(engine::Ref<engine::GameObject>, cutScene);
  SB_FIELD(engine::Ref<engine::GameObject>, b);

  void Awake() override;
  SB_METHOD(void, InvokeGamePlay)();
};

}  // namespace silverback
