#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace silverback {

// The driving mode's menu: PLAY opens the choice of car, BACK closes it, and each car button
// stores its car and loads the driving scene (build index 1).
class MainMenuScript : public engine::Behaviour {
  SB_COMPONENT(MainMenuScript, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::GameObject>, car1Button);
  SB_FIELD(engine::Ref<engine::GameObject>, car2Button);
  SB_FIELD(engine::Ref<engine::GameObject>, playButton);
  SB_FIELD(engine::Ref<engine::GameObject>, mainMenuButton);

  SB_METHOD(void, playButtonPressed)();
  SB_METHOD(void, backButtonPressed)();
  SB_METHOD(void, car1ButtonPressed)();
  SB_METHOD(void, car2ButtonPressed)();

 private:
  void ShowCarChoice(bool shown);
  void Drive(int car);
};

}  // namespace silverback
