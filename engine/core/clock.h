#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace engine {

// The game clock: scaled time (frozen at time scale 0) and real time, per frame and per fixed
// step. Times are kept in double precision and offered as floats, as game code expects.
//
// A frame advances real time and scaled time by at most kMaximumDeltaTime each, so one frame
// runs at most 17 fixed steps however long it took or however high the time scale.
class Clock {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
  static constexpr float kMaximumTimeScale = 100;

  float time() const { return static_cast<float>(time_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float deltaTime() const {
    return static_cast<float>(inFixedStep_ ? kFixedDeltaTime : deltaTime_);
  }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
  float timeScale() const { return static_cast<float>(timeScale_); }
  // From 0 (paused) to kMaximumTimeScale. Anything else (negative, too large, not a number) is
  // refused with std::out_of_range, and the time scale stays as it was.
  void SetTimeScale(float scale) {
    if (!(scale >= 0 && scale <= kMaximumTimeScale)) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%g", static_cast<double>(scale));
      throw std::out_of_range(std::string("the time scale is a number from 0 to 100, not ") +
                              shown);
    }
    timeScale_ = scale;
  }
  int64_t frameCount() const { return frameCount_; }

  double timeAsDouble() const { return time_; }
  double unscaledTimeAsDouble() const { return unscaledTime_; }

  // Engine side: begin a frame of the given real duration (taken as 0 when not a number).
  void BeginFrame(double realDelta) {
    realDelta = std::isnan(realDelta) ? 0.0 : std::clamp(realDelta, 0.0, kMaximumDeltaTime);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = std::min(realDelta * timeScale_, kMaximumDeltaTime);
    unscaledTime_ += realDelta;
    time_ += deltaTime_;
    fixedBudget_ += deltaTime_;
  }
  // Engine side: whether another fixed step is due this frame; consumes it.
  bool TakeFixedStep() {
    if (fixedBudget_ + 1e-9 < kFixedDeltaTime) return false;
    fixedBudget_ -= kFixedDeltaTime;
    return true;
  }
  void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double timeScale_ = 1;
  double fixedBudget_ = 0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
