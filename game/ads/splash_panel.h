#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace silverback {

// The splash screen: hands over to the scene of build index 1 after 10 s of game time.
class SplashPanel : public engine::Behaviour {
  SB_COMPONENT(SplashPanel, engine::Behaviour)
 public:
  void Start() override;
  SB_METHOD(engine::Routine, changeScene)();
};

}  // namespace silverback
