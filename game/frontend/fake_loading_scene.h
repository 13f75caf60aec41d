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
  SB_FIELD(engine::Ref<engine::Image>, filBar);
  SB_FIELD(std::string, sceneName);
  SB_FIELD(bool, oneTime) = false;
  SB_FIELD(bool, medium) = false;

  void OnEnable() override;
  void Update() override;
};

}  // namespace silverback
