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
  engine::Ref<engine::Image> filBar;
  engine::Ref<engine::GameObject> Screen;
  bool oneTime = false;
  bool medium = false;

  void Fields(engine::FieldVisitor& v) override {
    v("filBar", filBar);
    v("Screen", Screen);
    v("oneTime", oneTime);
    v("medium", medium);
  }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace silverback
