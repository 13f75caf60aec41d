#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using engine::Engine;
using engine::Value;

namespace {

class Target : public engine::Behaviour {
  SB_COMPONENT(Target, engine::Behaviour)
 public:
  std::vector<std::string> calls;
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
  ASSERT_EQ(target.calls, std::vector<std::string>{"Ping@1.00"});
  EXPECT_FALSE(target.IsInvoking("Ping"));
}

TEST_F(CallsFixture, DelayedCallStandsStillWhilePaused) {
  target.Invoke("Ping", 0.5f);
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
  engine.Destroy(object);
  engine.AdvanceSeconds(1);
  EXPECT_EQ(engine.invokes().Count(), 0u);
}

TEST_F(CallsFixture, CancelStopsOnlyTheNamedCall) {
  target.Invoke("Ping", 0.5f);
  target.Invoke("Ping", 0.7f);
  target.CancelInvoke("Ping");
  EXPECT_FALSE(target.IsInvoking("Ping"));
  engine.AdvanceSeconds(1);
  EXPECT_TRUE(target.calls.empty());
}

TEST_F(CallsFixture, DelayedCallOfAnUnknownOperationIsLoggedAndDropped) {
  target.Invoke("Pong", 0.1f);
  engine.AdvanceSeconds(0.5);
  EXPECT_TRUE(engine.log().Contains("Trying to Invoke method: Target.Pong couldn't be called."));
}

TEST_F(CallsFixture, MessageReachesEveryBehaviourThatDefinesTheName) {
  Other& other = object.AddComponent<Other>();
  other.SetEnabled(false);  // disabled behaviours receive messages too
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
  EXPECT_THROW(target.CallMethod("Add", std::span<const Value>(args, 1)), engine::BadCall);
  EXPECT_THROW(target.CallMethod("Missing"), engine::BadCall);
}

}  // namespace
