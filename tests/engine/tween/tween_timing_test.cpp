/*
 * Pins down when tweens start, advance, complete and stop, counted in engine frames. The fixture's
 * Holder owns the tweened float, and the fixture's Grow adds a counter of completions to it. Tests
 * step the engine by frames or seconds and then look at the value, the tween's state and that
 * counter. Coroutines on a second Holder record when a wait on a tween ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

using engine::Ease;
using engine::Routine;
using engine::Tween;
using engine::TweenFloat;

namespace {

// Owns the tweened value, so tweens can name it as their target.
class Holder : public engine::Behaviour {
  SB_COMPONENT(Holder, engine::Behaviour)
 public:
  float value = 0;
  std::vector<std::string> marks;

  // Names this component as the target because both lambdas capture it: the tween has to stop when
  // the component is destroyed.
  Tween Grow(float end, float duration) {
    return TweenFloat(
        *this, [this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  // Takes the tween by value so that the coroutine keeps its own handle while suspended; a
  // reference could outlive the caller's variable.
  Routine WaitFor(Tween tween) {
    co_await tween.WaitForCompletion();
    // The time is cut to four characters, not rounded: 31 frames are 0.516667 seconds, marked as
    // 0.51.
    marks.push_back("resumed at " + std::to_string(Time().time()).substr(0, 4));
  }
};
SB_DEFINE_COMPONENT(Holder);

// Starts a tween from inside a frame.
class Starter : public engine::Behaviour {
  SB_COMPONENT(Starter, engine::Behaviour)
 public:
  Tween tween;
  // Needs a Holder on the same object, as the result of the lookup is used unchecked.
  void Start() override { tween = GetComponent<Holder>()->Grow(1, 0.5f); }
};
SB_DEFINE_COMPONENT(Starter);

struct TweenTiming : ::testing::Test {
  engine::Engine engine;  // 60 frames a second
  // The order of these members matters: the object needs the engine, and the holder needs the
  // object.
  engine::GameObject& object = engine.CreateObject("Holder");
  Holder& holder = object.AddComponent<Holder>();
  int completions = 0;

  Tween Grow(float end, float duration) {
    return holder.Grow(end, duration).OnComplete([this] { ++completions; });
  }
};

TEST_F(TweenTiming, EndsOnTheFrameItsDurationIsReachedAndCompletesOnce) {
  Tween tween = Grow(10, 1.0f).SetEase(Ease::Linear);
  engine.StepFrames(30);
  EXPECT_NEAR(holder.value, 5.0f, 1e-4f);
  // After 30 + 29 = 59 frames the tween is one frame short of its second and must still be active.
  engine.StepFrames(29);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(completions, 0);
  engine.Frame();
  EXPECT_FLOAT_EQ(holder.value, 10.0f);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsActive());
  engine.StepFrames(30);
  // Killing with completion after the natural end must not run the callback a second time.
  tween.Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine.Service<engine::TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenTiming, ATweenMadeDuringAFrameCountsFromTheEndOfThatFrame) {
  Starter& starter = object.AddComponent<Starter>();
  // The first of these frames only creates the tween, leaving 29 counted frames; the 31st frame is
  // its 30th and ends it.
  engine.StepFrames(30);  // made in the first
  EXPECT_TRUE(starter.tween.IsActive());
  engine.Frame();
  EXPECT_TRUE(starter.tween.IsComplete());
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
  Grow(10, 1.0f);
  engine.StepFrames(30);
  // OutQuad at half time is 1 - 0.5² = 0.75, so 7.5 of 10; a linear default would give 5.
  EXPECT_NEAR(holder.value, 7.5f, 1e-4f);
}

TEST_F(TweenTiming, StandsStillAtTimeScaleZeroUnlessItRunsInRealTime) {
  float realTimeValue = 0;
  Tween scaled = Grow(10, 0.5f);
  Tween real =
      TweenFloat(
          engine, [&] { return realTimeValue; }, [&](float v) { realTimeValue = v; }, 4, 0.5f)
          .SetRealTime(true);
  engine.time().SetTimeScale(0);
  // Two seconds are ample for the real-time tween, while the scaled one must not use up any of
  // them: it still needs its full half second below.
  engine.AdvanceSeconds(2.0);
  EXPECT_EQ(holder.value, 0.0f);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_TRUE(real.IsComplete());
  EXPECT_FLOAT_EQ(realTimeValue, 4.0f);

  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(0.5);
  EXPECT_TRUE(scaled.IsComplete());
  EXPECT_FLOAT_EQ(holder.value, 10.0f);
}

TEST_F(TweenTiming, DelayPostponesTheStartAndTheReadingOfTheStartValue) {
  Tween tween = Grow(10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  engine.AdvanceSeconds(0.25);
  holder.value = 2;  // read as the start value once the delay is over
  // At 0.75 seconds the tween is 0.25 past its delay, halfway from 2 to 10, which is 6. A start
  // value read at creation would give 5.
  engine.AdvanceSeconds(0.5);
  EXPECT_NEAR(holder.value, 6.0f, 1e-3f);
  engine.AdvanceSeconds(0.25);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTiming, KillStopsWhereItIsOrJumpsToTheEnd) {
  Tween stopped = Grow(10, 1.0f).SetEase(Ease::Linear);
  engine.StepFrames(30);
  stopped.Kill();
  engine.StepFrames(60);
  EXPECT_NEAR(holder.value, 5.0f, 1e-4f);
  EXPECT_FALSE(stopped.IsActive());
  EXPECT_FALSE(stopped.IsComplete());
  EXPECT_EQ(completions, 0);

  // Starts from the 5 left by the killed tween. Kill(true) jumps to -3 and counts as a completion,
  // whereas the plain Kill above did neither.
  Tween finished = Grow(-3, 1.0f);
  engine.StepFrames(10);
  finished.Kill(true);
  EXPECT_FLOAT_EQ(holder.value, -3.0f);
  EXPECT_TRUE(finished.IsComplete());
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, DestroyedTargetStopsTheTweenWithoutCompletingIt) {
  // The waiter sits on its own object so that its coroutine survives the destruction of the
  // target.
  Holder& waiter = engine.CreateObject("Waiter").AddComponent<Holder>();
  Tween tween = Grow(10, 1.0f);
  waiter.StartCoroutine(waiter.WaitFor(tween));
  engine.StepFrames(20);
  // From here on holder refers to a destroyed component, so the checks use only the tween, the
  // counter, the waiter and the log.
  engine.Destroy(object);
  engine.StepFrames(60);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(waiter.marks.size(), 1u);  // a routine waiting on it goes on
  EXPECT_TRUE(engine.log().Lines().empty());
}

TEST_F(TweenTiming, WaitForCompletionResumesARoutineTheFrameAfterTheEnd) {
  Holder& waiter = engine.CreateObject("Waiter").AddComponent<Holder>();
  waiter.StartCoroutine(waiter.WaitFor(Grow(1, 0.5f)));
  // The tween ends on frame 30, but the routine is resumed on frame 31.
  engine.AdvanceSeconds(0.5);
  EXPECT_TRUE(waiter.marks.empty());
  engine.Frame();
  EXPECT_EQ(waiter.marks, std::vector<std::string>{"resumed at 0.51"});
}

TEST_F(TweenTiming, WaitForCompletionAlsoEndsWhenTheTweenIsKilled) {
  Holder& waiter = engine.CreateObject("Waiter").AddComponent<Holder>();
  Tween tween = Grow(1, 5.0f);
  waiter.StartCoroutine(waiter.WaitFor(tween));
  engine.StepFrames(3);
  tween.Kill();
  engine.Frame();
  EXPECT_EQ(waiter.marks.size(), 1u);
}

TEST_F(TweenTiming, ACompletionCanStartTheNextTween) {
  std::vector<float> ends;
  Grow(1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    ends.push_back(holder.value);
    holder.Grow(0, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ends.push_back(holder.value); });
  });
  // The first tween ends at 0.5 seconds and the second counts from the end of that frame, so at
  // 0.75 it is halfway from 1 back to 0.
  engine.AdvanceSeconds(0.75);
  EXPECT_NEAR(holder.value, 0.5f, 0.02f);
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(ends, (std::vector<float>{1.0f, 0.0f}));
}

TEST_F(TweenTiming, AFailingSetterStopsOnlyItsTween) {
  // The exception must end this tween without completing it and reach the log, while the engine
  // goes on updating the other one.
  Tween bad = TweenFloat(
      engine, [] { return 0.0f; }, [](float) { throw std::runtime_error("collider gone"); }, 1,
      1.0f);
  Tween good = Grow(1, 0.1f);
  engine.AdvanceSeconds(0.2);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FALSE(bad.IsComplete());
  EXPECT_TRUE(good.IsComplete());
  EXPECT_TRUE(engine.log().Contains("collider gone"));
}

}  // namespace
