/*
 * Keeps the state of a count-down, from the time left to the padded text on its label.
 */
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace silverback {

// A minutes-and-seconds count-down. Reaching zero only stops it at 00:00.
class Timer : public engine::Behaviour {
  SB_COMPONENT(Timer, engine::Behaviour)
 public:
  SB_FIELD(float, timeLeft) = 300;
  // True at first, so the default 300 s do not run until StartTimer clears it.
  SB_FIELD(bool, stop) = true;
  SB_FIELD(float, minutes) = 0;
  SB_FIELD(float, seconds) = 0;
  SB_FIELD(std::string, minuteText);
  SB_FIELD(std::string, secondsText);
  // Update leaves this alone, so totalTime - timeLeft is the time elapsed.
  SB_FIELD(float, totalTime) = 0;
  SB_FIELD(engine::Ref<engine::Text>, Min);

  SB_METHOD(void, StartTimer)(float from);
  void Update() override;
};

}  // namespace silverback
