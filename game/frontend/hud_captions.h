#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace silverback {

// Words for the HUD's numbers, as the mode needs them. A career level counts its targets
// ("TARGETS 1 / 3"); the other modes have no total, so there the counter shows what has been
// smashed so far ("SMASHED 4") rather than a bare "4 / 0". The clock's word shows only while the
// clock shows a time (the modes with a count-down).
class HudCaptions : public engine::Behaviour {
  SB_COMPONENT(HudCaptions, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::Text>, label);
  SB_FIELD(engine::Ref<engine::Text>, counter);
  SB_FIELD(std::string, careerWord) = "TARGETS";
  SB_FIELD(std::string, endlessWord) = "SMASHED";
  SB_FIELD(engine::Ref<engine::GameObject>, clockLabel);
  SB_FIELD(engine::Ref<engine::Text>, clock);

  void Start() override;
  void LateUpdate() override;

 private:
  bool endless_ = false;
};

}  // namespace silverback
