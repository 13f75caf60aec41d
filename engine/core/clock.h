#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// The game clock: scaled time (frozen at time scale 0) and real time, per frame and per fixed
// step. Times are kept in double precision and offered as floats, as game code expects.
class Clock {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  float time() const { return static_cast<float>(time_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float deltaTime() const {
    return static_cast<float>(inFixedStep_ ? kFixedDeltaTime : deltaTime_);
  }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
  float timeScale() const { return static_cast<float>(timeScale_); }
  void SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }
  int64_t frameCount() const { return frameCount_; }

  double timeAsDouble() const { return time_; }
  double unscaledTimeAsDouble() const { return unscaledTime_; }

  // Engine side: begin a frame of the given real duration.
  void BeginFrame(double realDelta) {
    realDelta = std::clamp(realDelta, 0.0, kMaximumDeltaTime);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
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
