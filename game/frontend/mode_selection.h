#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace silverback {

// The mode choice of the mode and level panel: highlights the chosen mode, shows the coins and
// stores the mode. Mode 3 needs no level: 0.5 s after it is chosen the gameplay scene loads in
// the background behind a loading panel whose bar follows the load.
class ModeSelection : public engine::Behaviour {
  SB_COMPONENT(ModeSelection, engine::Behaviour)
 public:
  SB_CLASS_FIELD(engine::Ref<ModeSelection>, instance);

  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, Hovers);
  SB_FIELD(engine::Ref<engine::Text>, modecash);
  SB_FIELD(engine::Ref<engine::Image>, LoadingFiller);
  SB_FIELD(engine::Ref<engine::GameObject>, LoadingDailog);
  // The load started for mode 3.
  std::optional<engine::AsyncOperation> asyncLevelLoad;

  void Start() override;
  void FixedUpdate() override;

  SB_METHOD(void, SelectMode)(std::int32_t value);
  SB_METHOD(engine::Routine, Loading)(std::string LevelName);

 private:
  void ShowHover(std::int32_t mode);
};

}  // namespace silverback
