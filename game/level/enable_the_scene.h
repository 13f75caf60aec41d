#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace silverback {

// The first visit after installation plays a 49-s introduction before the gameplay objects are
// revealed; every later visit reveals them at once.
class EnableTheScene : public engine::Behaviour {
  SB_COMPONENT(EnableTheScene, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> GamePlay;
  engine::Ref<engine::GameObject> cutScene;
  engine::Ref<engine::GameObject> b;

  void Fields(engine::FieldVisitor& v) override {
    v("GamePlay", GamePlay);
    v("cutScene", cutScene);
    v("b", b);
  }
  bool WantsFrameCalls() const override { return false; }

  void Awake() override;
  void InvokeGamePlay();
};

}  // namespace silverback
