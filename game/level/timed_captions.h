#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/text.h"

namespace silverback {

// One line of a cut scene's story and when it comes.
struct Caption {
  SB_RECORD();

  SB_FIELD(float, time) = 0;  // seconds from the start
  SB_FIELD(std::string, text);
};

// Tells a cut scene's story in a text widget: from the moment it starts, each line replaces the
// one before it at its time (game time).
class TimedCaptions : public engine::Behaviour {
  SB_COMPONENT(TimedCaptions, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::Text>, text);
  // In order of time.
  SB_FIELD(std::vector<Caption>, lines);
  SB_FIELD(float, elapsed) = 0;

  void Start() override;
  void Update() override;

 private:
  void Show();
};

}  // namespace silverback
