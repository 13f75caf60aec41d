#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/engine.h"

using engine::Clock;
using engine::Engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class StepCounter : public engine::Behaviour {
  SB_COMPONENT(StepCounter, engine::Behaviour)
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
SB_DEFINE_COMPONENT(StepCounter);

TEST(Clock, TimeScaleTakesZeroToAHundredAndRefusesTheRestKeepingItsValue) {
  Clock clock;
  for (float scale : {0.0f, 0.5f, 100.0f}) {
    clock.SetTimeScale(scale);
    EXPECT_EQ(clock.timeScale(), scale);
  }
  clock.SetTimeScale(2);
  for (float scale : {-1.0f, -0.001f, 100.5f, 1e10f, kInf, -kInf, kNaN}) {
    SCOPED_TRACE(scale);
    EXPECT_THROW(clock.SetTimeScale(scale), std::out_of_range);
    EXPECT_EQ(clock.timeScale(), 2.0f);
  }
  try {
    clock.SetTimeScale(1e10f);
  } catch (const std::out_of_range& ex) {
    EXPECT_STREQ(ex.what(), "the time scale is a number from 0 to 100, not 1e+10");
  }
}

// However long a frame took and however fast time runs, one frame moves game time by at most a
// third of a second, so its fixed steps are bounded; a frame time that is not a number is none.
TEST(Clock, OneFrameAdvancesGameTimeByAtMostAThirdOfASecond) {
  const struct {
    float timeScale;
    double frameTime;
    double advanced;  // game time after one frame
  } cases[] = {
      {100, 1.0 / 60, Clock::kMaximumDeltaTime},
      {1, 10, Clock::kMaximumDeltaTime},
      {100, 1e300, Clock::kMaximumDeltaTime},
      {10, 1.0 / 60, 10.0 / 60},
      {1, std::nan(""), 0},
      {1, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timeScale << " x " << c.frameTime);
    Engine engine;
    StepCounter& counter = engine.CreateObject("C").AddComponent<StepCounter>();
    engine.time().SetTimeScale(c.timeScale);
    engine.Frame(c.frameTime);
    EXPECT_NEAR(engine.time().timeAsDouble(), c.advanced, 1e-9);
    EXPECT_NEAR(engine.time().deltaTime(), c.advanced, 1e-6);
    EXPECT_LE(engine.time().unscaledTimeAsDouble(), Clock::kMaximumDeltaTime);
    EXPECT_LE(counter.steps, 17);
    EXPECT_EQ(counter.steps, static_cast<int>(c.advanced / Clock::kFixedDeltaTime + 1e-9));
  }
}

TEST(Clock, AdvanceSecondsRefusesNegativeAndNonFiniteSeconds) {
  Engine engine;
  for (double seconds : {-1.0, -1e-9, double(kInf), -double(kInf), double(kNaN)}) {
    SCOPED_TRACE(seconds);
    EXPECT_THROW(engine.AdvanceSeconds(seconds), std::invalid_argument);
    EXPECT_EQ(engine.time().frameCount(), 0);
  }
  engine.AdvanceSeconds(0);
  EXPECT_EQ(engine.time().frameCount(), 0);
  // At the highest time scale a second of game time takes three frames.
  engine.time().SetTimeScale(100);
  engine.AdvanceSeconds(1);
  EXPECT_EQ(engine.time().frameCount(), 3);
  EXPECT_NEAR(engine.time().timeAsDouble(), 1.0, 1e-9);
}

}  // namespace
