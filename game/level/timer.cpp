/*
 * Counts time down and writes it to the label as MM:SS on each running frame; StartTimer arms it
 * and Update stops it below zero.
 */
#include "game/level/timer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"

namespace silverback {

SB_DEFINE_COMPONENT(Timer);

namespace {
std::string TwoDigits(float value) {
  const int whole = static_cast<int>(value);
  std::string text = std::to_string(whole);
  if (whole < 10) text.insert(text.begin(), '0');
  return text;
}
}  // namespace

void Timer::StartTimer(float from) {
  stop = false;
  timeLeft = from;
  totalTime = from;
}

void Timer::Update() {
  if (stop) return;
  timeLeft -= Time().deltaTime();
  // Flooring gives 2 and 5 for 125.4 s, shown as 02:05. At -0.01 s it gives -1 minutes, where
  // truncation would give 0 and miss the end.
  minutes = std::floor(timeLeft / 60);
  seconds = std::min(std::floor(std::fmod(timeLeft, 60.0f)), 59.0f);
  if (minutes < 0) {
    stop = true;
    minutes = 0;
    seconds = 0;
  }
  minuteText = TwoDigits(minutes);
  secondsText = TwoDigits(seconds);
  Min->SetText(minuteText + ":" + secondsText);
}

}  // namespace silverback
