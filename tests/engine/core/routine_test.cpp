/*
 * Drives coroutines through a real engine and checks when they resume and what ends them. The
 * fixture puts one Runner on an object, and its routines append to marks as they pass each step. A
 * test starts routines, advances the engine by frames or seconds, and reads the order of events
 * from that list. Where a routine should be gone, the tests also look at the count or snapshot of
 * those the engine still holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using engine::Engine;
using engine::Routine;

namespace {

class Runner : public engine::Behaviour {
  SB_COMPONENT(Runner, engine::Behaviour)
 public:
  std::vector<std::string> marks;

  Routine Timed(double seconds) {
    marks.push_back("begin");
    co_await engine::WaitForSeconds{seconds};
    // to_string writes six decimals, so the first four characters of 1.000000 give "1.00"; the cut
    // leaves two decimals only for times below 10.
    marks.push_back("after " + std::to_string(Time().time()).substr(0, 4));
  }
  Routine Realtime(double seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    marks.push_back("real");
  }
  Routine Frames() {
    co_await engine::NextFrame{};
    marks.push_back("frame " + std::to_string(Time().frameCount()));
  }
  Routine Until(const bool* flag) {
    co_await engine::WaitUntil{[flag] { return *flag; }};
    marks.push_back("until");
  }
  Routine Child() {
    co_await engine::WaitForSeconds{0.5};
    marks.push_back("child");
  }
  Routine Parent() {
    // Parent stays suspended until Child has run to its end, which is why "child" is marked before
    // "parent".
    co_await Child();
    marks.push_back("parent");
  }
  Routine Throws() {
    // Waiting a frame first makes the exception leave from a resume during the engine's frame, not
    // from the StartCoroutine call.
    co_await engine::NextFrame{};
    throw std::runtime_error("bad wait");
  }
  Routine DeactivatesItself() {
    co_await engine::NextFrame{};
    // The routine is in the middle of its own resume here, so it still runs on to the next
    // co_await; that wait is the one it does not come back from.
    gameObject().SetActive(false);
    co_await engine::NextFrame{};
    marks.push_back("never");
  }
  SB_METHOD(Routine, Named)() {
    co_await engine::WaitForSeconds{1};
    marks.push_back("named");
  }
};
SB_DEFINE_COMPONENT(Runner);

struct RoutineFixture : ::testing::Test {
  Engine engine;
  // Must stay declared after engine, whose CreateObject its initializer calls. The reference is no
  // longer usable once a test has destroyed the object.
  Runner& runner = engine.CreateObject("R").AddComponent<Runner>();
};

TEST_F(RoutineFixture, RunsAtOnceToItsFirstWaitAndResumesOnTheFirstFrameAfterIt) {
  runner.StartCoroutine(runner.Timed(1.0));
  EXPECT_EQ(runner.marks, std::vector<std::string>{"begin"});
  // A second takes 60 frames here: 59 leave the wait pending and the 60th brings the clock to
  // 1.00.
  engine.StepFrames(59);
  EXPECT_EQ(runner.marks.size(), 1u);
  engine.Frame();
  EXPECT_EQ(runner.marks.back(), "after 1.00");
}

TEST_F(RoutineFixture, ScaledWaitsStandStillWhilePausedButRealTimeWaitsGoOn) {
  runner.StartCoroutine(runner.Timed(0.5));
  runner.StartCoroutine(runner.Realtime(0.5));
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(2.0);
  EXPECT_EQ(runner.marks, (std::vector<std::string>{"begin", "real"}));
  engine.time().SetTimeScale(1);
  // The scaled clock stood at 0 through the paused seconds, so the wait still needs its whole 0.5
  // and the mark reads 0.50, not 2.50.
  engine.AdvanceSeconds(0.52);
  EXPECT_EQ(runner.marks.back(), "after 0.50");
}

TEST_F(RoutineFixture, FramesConditionsAndNestedRoutines) {
  bool flag = false;
  runner.StartCoroutine(runner.Frames());
  runner.StartCoroutine(runner.Until(&flag));
  runner.StartCoroutine(runner.Parent());
  engine.Frame();
  EXPECT_EQ(runner.marks, std::vector<std::string>{"frame 1"});
  flag = true;
  engine.Frame();
  EXPECT_EQ(runner.marks.back(), "until");
  engine.AdvanceSeconds(0.6);
  EXPECT_EQ(runner.marks, (std::vector<std::string>{"frame 1", "until", "child", "parent"}));
}

TEST_F(RoutineFixture, EndsWhenItsObjectIsDeactivatedButNotWhenTheBehaviourIsDisabled) {
  runner.StartCoroutine(runner.Timed(1.0));
  runner.SetEnabled(false);
  engine.AdvanceSeconds(1.1);
  EXPECT_EQ(runner.marks.size(), 2u) << "disabling alone keeps routines running";

  // Starts although the behaviour is still disabled. Its "begin" is the third mark; reactivating
  // the object does not bring the routine back, so no fourth follows.
  runner.StartCoroutine(runner.Timed(1.0));
  runner.gameObject().SetActive(false);
  runner.gameObject().SetActive(true);
  engine.AdvanceSeconds(1.5);
  EXPECT_EQ(runner.marks.size(), 3u) << "deactivation ended the routine";
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineFixture, EndsWhenItDeactivatesItsOwnObject) {
  runner.StartCoroutine(runner.DeactivatesItself());
  engine.StepFrames(3);
  EXPECT_TRUE(runner.marks.empty());
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineFixture, EndsWhenItsObjectIsDestroyed) {
  runner.StartCoroutine(runner.Timed(1.0));
  engine.Destroy(runner.gameObject());
  engine.Frame();
  EXPECT_EQ(engine.routines().Count(), 0u);
  engine.AdvanceSeconds(2);  // would touch freed memory if it were still scheduled
}

TEST_F(RoutineFixture, AFailureIsLoggedAndEndsOnlyThatRoutine) {
  runner.StartCoroutine(runner.Throws());
  runner.StartCoroutine(runner.Timed(0.1));
  engine.AdvanceSeconds(0.2);
  EXPECT_TRUE(engine.log().Contains("bad wait"));
  EXPECT_EQ(runner.marks.size(), 2u);
}

TEST_F(RoutineFixture, AnOperationReturningARoutineStartsItWhenCalledByName) {
  runner.CallMethod("Named");
  engine.AdvanceSeconds(1.05);
  EXPECT_EQ(runner.marks, std::vector<std::string>{"named"});
}

}  // namespace

namespace {

// What a tool sees of the routines running: each one's owner, what it waits for and, for the
// timed waits, the time left on their own clock.
TEST_F(RoutineFixture, SnapshotShowsEachRoutineWithWhatItWaitsFor) {
  bool flag = false;
  runner.StartCoroutine(runner.Timed(1.0));
  runner.StartCoroutine(runner.Realtime(2.0));
  runner.StartCoroutine(runner.Until(&flag));
  engine.time().SetTimeScale(0.5f);
  engine.AdvanceSeconds(0.25);  // scaled: the real clock has gone on twice as far
  // At half speed 0.25 scaled seconds are 0.5 real ones, leaving 1.0 - 0.25 = 0.75 and 2.0 - 0.5 =
  // 1.5. Entries come in the order the routines were started.
  const auto waiting = engine.routines().Snapshot();
  ASSERT_EQ(waiting.size(), 3u);
  for (const auto& w : waiting)
    EXPECT_EQ(w.owner, &runner);
  EXPECT_EQ(waiting[0].kind, engine::Wait::Kind::ScaledSeconds);
  EXPECT_NEAR(waiting[0].secondsLeft, 0.75, 0.02);
  EXPECT_EQ(waiting[1].kind, engine::Wait::Kind::RealSeconds);
  EXPECT_NEAR(waiting[1].secondsLeft, 1.5, 0.04);
  EXPECT_EQ(waiting[2].kind, engine::Wait::Kind::Until);

  flag = true;
  engine.AdvanceSeconds(2);
  EXPECT_TRUE(engine.routines().Snapshot().empty());
}

}  // namespace
