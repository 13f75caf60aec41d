#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace silverback {

// A wreck that shows either its car or its helicopter variant, 0.2 s after it starts; hit
// resolution sets `heli` on a fresh wreck of a helicopter.
class SwitchObjectCarHeli : public engine::Behaviour {
  SB_COMPONENT(SwitchObjectCarHeli, engine::Behaviour)
 public:
  SB_FIELD(bool, heli) = false;
  SB_FIELD(engine::Ref<engine::GameObject>, heliObject);
  SB_FIELD(engine::Ref<engine::GameObject>, car);

  void Start() override;
  SB_METHOD(void, EnableObjects)();
};

}  // namespace silverback
