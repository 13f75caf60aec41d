#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace silverback {

// The scene loader of a loading dialog: fills its bar over 5 s of game time, then loads
// `sceneName` once. The medium banner shows while the bar fills.
class FakeLoadingScene : public engine::Behaviour {
  SB_COMPONENT(FakeLoadingScene, engine::Behaviour)
 public:
  engine::Ref<engine::Image> filBar;
  std::string sceneName;
  bool oneTime = false;
  bool medium = false;

  void Fields(engine::FieldVisitor& v) override {
    v("filBar", filBar);
    v("sceneName", sceneName);
    v("oneTime", oneTime);
    v("medium", medium);
  }

  void OnEnable() override;
  void Update() override;
};

}  // namespace silverback
