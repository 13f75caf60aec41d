#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace silverback {

// Names the HUD's kill counter. A career level counts its targets ("TARGETS 1 / 3"); the other
// modes have no total, so there the counter shows what has been smashed so far ("SMASHED 4")
// rather than a bare "4 / 0".
class KillCounterCaption : public engine::Behaviour {
  SB_COMPONENT(KillCounterCaption, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::Text>, label);
  SB_FIELD(engine::Ref<engine::Text>, counter);
  SB_FIELD(std::string, careerWord) = "TARGETS";
  SB_FIELD(std::string, endlessWord) = "SMASHED";

  void Start() override;
  void LateUpdate() override;

 private:
  bool endless_ = false;
};

}  // namespace silverback
