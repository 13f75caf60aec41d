#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace silverback {

// A minutes-and-seconds count-down. Reaching zero only stops it at 00:00.
class Timer : public engine::Behaviour {
  SB_COMPONENT(Timer, engine::Behaviour)
 public:
  float timeLeft = 300;
  bool stop = true;
  float minutes = 0;
  float seconds = 0;
  std::string minuteText;
  std::string secondsText;
  float totalTime = 0;
  engine::Ref<engine::Text> Min;

  void Fields(engine::FieldVisitor& v) override {
    v("timeLeft", timeLeft);
    v("stop", stop);
    v("minutes", minutes);
    v("seconds", seconds);
    v("minuteText", minuteText);
    v("secondsText", secondsText);
    v("totalTime", totalTime);
    v("Min", Min);
  }

  void StartTimer(float from);
  void Update() override;
};

}  // namespace silverback
