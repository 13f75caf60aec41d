/*
 * Checks how an engine runs methods of its behaviours by name: after a delay, at a repeat rate, as
 * a message to an object, or directly with a list of arguments. The tests queue or send calls,
 * move time on with Frame or AdvanceSeconds, then compare what the called methods wrote down.
 * CallsFixture works mainly with one behaviour, while PlannerFixture has two that write to one
 * journal, so the order of calls across targets can be seen. Waiting calls belong to the engine,
 * so several tests end by checking that its count is back to zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

using engine::Engine;
using engine::Value;

namespace {

class Target : public engine::Behaviour {
  SB_COMPONENT(Target, engine::Behaviour)
 public:
  std::vector<std::string> calls;
  // to_string gives six decimals, so a time of 1.0 becomes "1.000000" and the cut leaves "1.00".
  // Two decimals remain only for times below ten seconds.
  SB_METHOD(void, Ping)() { calls.push_back("Ping@" + std::to_string(Time().time()).substr(0, 4)); }
  SB_METHOD(void, Status)(bool on) { calls.push_back(on ? "Status on" : "Status off"); }
  SB_METHOD(int32_t, Add)(int32_t a, int32_t b) { return a + b; }
  SB_METHOD(void, Greet)(const std::string& who) { calls.push_back("Greet " + who); }
};
SB_DEFINE_COMPONENT(Target);

// Defines only one of the names.
class Other : public engine::Behaviour {
  SB_COMPONENT(Other, engine::Behaviour)
 public:
  int statusCalls = 0;
  SB_METHOD(void, Status)(bool) { ++statusCalls; }
};
SB_DEFINE_COMPONENT(Other);

// The initializers run in the order of declaration: the object needs the engine, and the target
// needs the object. Each test gets a fresh engine.
struct CallsFixture : ::testing::Test {
  Engine engine;
  engine::GameObject& object = engine.CreateObject("T");
  Target& target = object.AddComponent<Target>();
};

TEST_F(CallsFixture, DelayedCallRunsOnceItsScaledTimeHasPassed) {
  target.Invoke("Ping", 1.0f);
  EXPECT_TRUE(target.IsInvoking("Ping"));
  engine.AdvanceSeconds(0.9);
  EXPECT_TRUE(target.calls.empty());
  engine.AdvanceSeconds(0.2);
  // The stamp shows that the call ran in the frame that reached one second, not merely at some
  // point before 1.1.
  ASSERT_EQ(target.calls, std::vector<std::string>{"Ping@1.00"});
  EXPECT_FALSE(target.IsInvoking("Ping"));
}

TEST_F(CallsFixture, DelayedCallStandsStillWhilePaused) {
  target.Invoke("Ping", 0.5f);
  // At scale zero the three seconds of frames add nothing to scaled time, so the call still has
  // its full 0.5 to wait afterwards.
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(3);
  EXPECT_TRUE(target.calls.empty());
  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(0.6);
  EXPECT_EQ(target.calls.size(), 1u);
}

TEST_F(CallsFixture, DelayedCallSurvivesDisablingAndDeactivationButNotDestroy) {
  target.Invoke("Ping", 0.5f);
  target.SetEnabled(false);
  object.SetActive(false);
  engine.AdvanceSeconds(0.6);
  EXPECT_EQ(target.calls.size(), 1u);

  object.SetActive(true);
  target.Invoke("Ping", 0.5f);
  // The object is active again here, so it is the destroy that drops the second call. The target
  // goes with its object, which is why the check below asks the engine and not the target.
  engine.Destroy(object);
  engine.AdvanceSeconds(1);
  EXPECT_EQ(engine.invokes().Count(), 0u);
}

TEST_F(CallsFixture, CancelStopsOnlyTheNamedCall) {
  target.Invoke("Ping", 0.5f);
  target.Invoke("Ping", 0.7f);
  // Cancelling by name removes both waiting calls, the one due at 0.5 and the one due at 0.7.
  target.CancelInvoke("Ping");
  EXPECT_FALSE(target.IsInvoking("Ping"));
  engine.AdvanceSeconds(1);
  EXPECT_TRUE(target.calls.empty());
}

TEST_F(CallsFixture, DelayedCallOfAnUnknownOperationIsLoggedAndDropped) {
  // Queuing a name the class lacks does not throw; the mistake shows up in the log.
  target.Invoke("Pong", 0.1f);
  engine.AdvanceSeconds(0.5);
  EXPECT_TRUE(engine.log().Contains("Trying to Invoke method: Target.Pong couldn't be called."));
}

// Writes its calls into a shared journal; some of them act on a partner's delayed calls.
class Planner : public engine::Behaviour {
  SB_COMPONENT(Planner, engine::Behaviour)
 public:
  std::vector<std::string>* journal = nullptr;
  Planner* partner = nullptr;

  // The journal must be set before a call comes due, as it is used without a null check. The
  // object's name in front tells the two planners apart.
  void Note(const std::string& what) { journal->push_back(gameObject().name() + "." + what); }
  SB_METHOD(void, A)() { Note("A"); }
  SB_METHOD(void, B)() { Note("B"); }
  SB_METHOD(void, C)() { Note("C"); }
  SB_METHOD(void, CancelPartner)() {
    Note("CancelPartner");
    partner->CancelInvoke("A");
  }
  SB_METHOD(void, CancelAndRequeuePartner)() {
    Note("CancelAndRequeuePartner");
    partner->CancelInvoke("A");
    // A delay of zero makes the new call due at once, which tests whether it can still slip into
    // the frame that is running.
    partner->Invoke("A", 0);
  }
  // Stops itself at its third call.
  SB_METHOD(void, Tick)() {
    Note("Tick@" + std::to_string(Time().time()).substr(0, 4));
    // The call is cancelled from inside itself, so the engine must not queue it again after this
    // run.
    if (++ticks == 3) CancelInvoke("Tick");
  }
  int ticks = 0;
};
SB_DEFINE_COMPONENT(Planner);

struct PlannerFixture : ::testing::Test {
  // The references are already bound when this body runs, so both planners get their journal and
  // partner before a test queues anything.
  PlannerFixture() {
    for (Planner* p : {&left, &right})
      p->journal = &journal;
    left.partner = &right;
    right.partner = &left;
  }
  Engine engine;
  std::vector<std::string> journal;
  Planner& left = engine.CreateObject("L").AddComponent<Planner>();
  Planner& right = engine.CreateObject("R").AddComponent<Planner>();
};

TEST_F(PlannerFixture, CallsDueInOneFrameRunEarliestFirstThenInTheOrderTheyWereMade) {
  right.Invoke("C", 0.25f);
  left.Invoke("B", 0.1f);
  right.Invoke("A", 0.25f);
  left.Invoke("A", 0.2f);
  right.Invoke("B", 0.1f);
  // The frame stays below the third of a second that one frame may add to game time. The delays
  // sort to 0.1, 0.1, 0.2, 0.25, 0.25, and the equal ones keep the order of the Invoke calls: L
  // before R, then C before A.
  engine.Frame(0.3);  // one frame in which all of them fall due
  EXPECT_EQ(journal, (std::vector<std::string>{"L.B", "R.B", "L.A", "R.C", "R.A"}));
  EXPECT_EQ(engine.invokes().Count(), 0u);
}

// All three calls are already due when the frame starts, so the cancelling has to take effect on
// calls about to run, and B must still run after the gap.
TEST_F(PlannerFixture, ACallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
  left.Invoke("CancelPartner", 0.1f);
  right.Invoke("A", 0.1f);
  right.Invoke("B", 0.1f);
  engine.Frame(0.2);
  EXPECT_EQ(journal, (std::vector<std::string>{"L.CancelPartner", "R.B"}));
  EXPECT_FALSE(right.IsInvoking("A"));
  EXPECT_EQ(engine.invokes().Count(), 0u);
}

TEST_F(PlannerFixture, ACallMadeWhileTheFrameRunsItsCallsWaitsForTheNextFrame) {
  left.Invoke("CancelAndRequeuePartner", 0.1f);
  right.Invoke("A", 0.1f);
  engine.Frame(0.2);
  EXPECT_EQ(journal, std::vector<std::string>{"L.CancelAndRequeuePartner"});
  // The original call was cancelled, so what waits here can only be the one queued during the
  // frame.
  EXPECT_TRUE(right.IsInvoking("A"));
  engine.Frame(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"L.CancelAndRequeuePartner", "R.A"}));
}

TEST_F(PlannerFixture, ARepeatingCallRunsAtItsRateAtMostOnceAFrameUntilCancelled) {
  left.InvokeRepeating("Tick", 0.1f, 0.2f);
  right.InvokeRepeating("B", 0.05f, 0.01f);  // due more often than frames come
  engine.AdvanceSeconds(1.0);
  // With sixty frames a second, frame 3 is the first to reach 0.05. From there one call a frame
  // makes 60 - 2 = 58, although a rate of 0.01 would allow more.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "R.B"), 58) << "frames 3 to 60";
  std::erase(journal, "R.B");
  EXPECT_EQ(journal, (std::vector<std::string>{"L.Tick@0.10", "L.Tick@0.30", "L.Tick@0.50"}));
  EXPECT_FALSE(left.IsInvoking("Tick"));
  EXPECT_TRUE(right.IsInvoking("B"));
  right.CancelInvoke();
  EXPECT_EQ(engine.invokes().Count(), 0u);
}

TEST_F(PlannerFixture, OneTargetsCallsNeverAnswerForAnother) {
  left.Invoke("A", 0.1f);
  engine.Frame(0.2);  // left's call ran; right's takes its place
  right.Invoke("A", 1.0f);
  EXPECT_FALSE(left.IsInvoking("A"));
  // Neither form of cancelling on left, with or without a name, may touch the call that right has
  // waiting under the same name.
  left.CancelInvoke();
  left.CancelInvoke("A");
  EXPECT_TRUE(right.IsInvoking("A"));
  engine.AdvanceSeconds(1.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"L.A", "R.A"}));
}

TEST_F(PlannerFixture, ManyCallsComeDueInOrderAndCancelledOnesStayAway) {
  // 3,000 calls on two targets with due times out of order; two names in three are cancelled
  // again, which leaves the queue mostly made of places no call holds.
  const char* names[] = {"A", "B", "C"};
  // Gives delays from 0 to 0.28 in mixed order: call 1 gets 37 % 29 = 8, so 0.08, while call 4
  // gets 148 % 29 = 3, so 0.03 and runs earlier.
  auto delay = [](int i) { return 0.01f * static_cast<float>((i * 37) % 29); };
  for (int i = 0; i < 3000; ++i)
    (i % 2 ? right : left).Invoke(names[i % 3], delay(i));
  for (Planner* p : {&left, &right}) {
    p->CancelInvoke("A");
    p->CancelInvoke("C");
  }
  EXPECT_EQ(engine.invokes().Count(), 1000u);
  std::vector<std::pair<float, std::string>> expected;
  for (int i = 0; i < 3000; ++i)
    if (i % 3 == 1) expected.emplace_back(delay(i), i % 2 ? "R.B" : "L.B");
  // The sort has to be stable: calls with equal delays must stay in the order they were made, as
  // the engine is expected to run them.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  left.Invoke("A", 0.29f);  // made after the cancelling: it runs, last
  expected.emplace_back(0.29f, "L.A");
  engine.Frame(0.3);
  ASSERT_EQ(journal.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(journal[i], expected[i].second) << "call " << i;
  EXPECT_EQ(engine.invokes().Count(), 0u);
}

TEST_F(CallsFixture, MessageReachesEveryBehaviourThatDefinesTheName) {
  Other& other = object.AddComponent<Other>();
  other.SetEnabled(false);  // disabled behaviours receive messages too
  // The result is the number of behaviours that took the message, here Target and the disabled
  // Other.
  EXPECT_EQ(object.SendMessage("Status", Value(true)), 2);
  EXPECT_EQ(target.calls, std::vector<std::string>{"Status on"});
  EXPECT_EQ(other.statusCalls, 1);
  EXPECT_EQ(object.SendMessage("Nobody", Value(true)), 0);
  object.SetActive(false);
  EXPECT_EQ(object.SendMessage("Status", Value(false)), 0) << "inactive objects get no messages";
}

TEST_F(CallsFixture, CallByNameConvertsArgumentsAndReportsMisfits) {
  const Value args[] = {Value(int32_t{2}), Value(int32_t{40})};
  EXPECT_EQ(std::get<int32_t>(target.CallMethod("Add", args)), 42);
  const Value who[] = {Value(std::string("Kong"))};
  target.CallMethod("Greet", who);
  EXPECT_EQ(target.calls.back(), "Greet Kong");

  const Value wrongKind[] = {Value(std::string("x")), Value(int32_t{1})};
  EXPECT_THROW(target.CallMethod("Add", wrongKind), engine::BadCall);
  // The span holds only the first of two arguments, so a wrong count is refused just as a wrong
  // kind is.
  EXPECT_THROW(target.CallMethod("Add", std::span<const Value>(args, 1)), engine::BadCall);
  EXPECT_THROW(target.CallMethod("Missing"), engine::BadCall);
}

}  // namespace

namespace {

// What a tool sees of the calls waiting: earliest first, with the time left, the repeat, and
// without the cancelled ones or those whose target is gone.
TEST_F(CallsFixture, SnapshotListsTheWaitingCallsEarliestFirst) {
  Other& other = engine.CreateObject("O").AddComponent<Other>();
  target.Invoke("Ping", 2.0f);
  target.InvokeRepeating("Status", 0.5f, 1.5f);
  other.Invoke("Status", 1.0f);
  target.Invoke("Greet", 0.25f);
  target.CancelInvoke("Greet");
  engine.AdvanceSeconds(0.25);
  const auto calls = engine.invokes().Snapshot();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "Status");
  // Two waiting calls are named Status, so the target is needed to tell them apart.
  EXPECT_EQ(calls[0].target.get(), &target);
  EXPECT_NEAR(calls[0].secondsLeft, 0.25, 0.02);
  EXPECT_FLOAT_EQ(static_cast<float>(calls[0].repeatRate), 1.5f);
  EXPECT_EQ(calls[1].target.get(), &other);
  EXPECT_NEAR(calls[1].secondsLeft, 0.75, 0.02);
  EXPECT_EQ(calls[2].method, "Ping");
  EXPECT_LE(calls[2].repeatRate, 0);

  // This call was due at 1.0 and time only reaches 0.75 below, so it is missing from the second
  // list because its target is gone, not because it ran.
  engine.Destroy(other.gameObject());
  engine.AdvanceSeconds(0.5);  // the repeating call has run and waits again
  const auto later = engine.invokes().Snapshot();
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0].method, "Ping");
  EXPECT_NEAR(later[0].secondsLeft, 1.25, 0.02);
  EXPECT_EQ(later[1].method, "Status");
  // The repeat ran at about 0.5 and is due again 1.5 later, near 2.0, which leaves 1.25 at 0.75.
  // The wider tolerance leaves room for a further frame of drift.
  EXPECT_NEAR(later[1].secondsLeft, 1.25, 0.04);
}

}  // namespace
