#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "recorder.h"

using engine::Engine;
using engine::GameObject;
using enginetest::Recorder;

namespace {

using Journal = std::vector<std::string>;

Recorder& Attach(GameObject& o, Journal& j, bool enabled = true) {
  Recorder::nextJournal = &j;
  auto& r = o.AddComponent<Recorder>();
  Recorder::nextJournal = nullptr;
  r.SetEnabled(enabled);
  return r;
}

struct LifecycleCase {
  const char* name;
  // Builds the scene (not yet live), then acts on the running engine; returns nothing.
  std::function<void(engine::Scene&, Journal&)> build;
  std::function<void(Engine&, Journal&)> act;
  Journal expected;
};

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, CallsArriveInOrder) {
  const LifecycleCase& c = GetParam();
  Journal journal;  // outlives the engine, which writes to it as it shuts down
  Engine engine;
  engine.scenes().AddToBuild("Level", [&](engine::Scene& s) { c.build(s, journal); });
  engine.scenes().LoadScene("Level");
  engine.Frame();  // the load happens at the end of this frame
  engine.Frame();  // first frame of the scene
  if (c.act) c.act(engine, journal);
  EXPECT_EQ(journal, c.expected);
}

// Objects of one scene: A (with child A1, inactive child A2), B with a disabled behaviour.
void TwoRoots(engine::Scene& s, Journal& j) {
  GameObject& a = s.CreateObject("A");
  Attach(a, j);
  GameObject& a1 = s.CreateObject("A1", &a.transform());
  Attach(a1, j);
  GameObject& a2 = s.CreateObject("A2", &a.transform());
  a2.SetActive(false);
  Attach(a2, j);
  GameObject& b = s.CreateObject("B");
  Attach(b, j, false);
}

const Journal kLoaded = {"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable",
                         "B.Awake", "A.Start",    "A1.Start"};

Journal Concat(Journal a, const Journal& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleTest,
    ::testing::Values(
        // Everything in a loaded scene is created and enabled before anything starts; a disabled
        // behaviour is created but neither enabled nor started; an inactive child gets nothing.
        LifecycleCase{"SceneLoad", TwoRoots, nullptr, kLoaded},
        LifecycleCase{"ActivateInactiveChild", TwoRoots,
                      [](Engine& e, Journal&) {
                        e.scenes().GetActiveScene().FindByPath("/A/A2")->SetActive(true);
                        e.Frame();
                      },
                      Concat(kLoaded, {"A2.Awake", "A2.OnEnable", "A2.Start"})},
        LifecycleCase{"EnableDisabledBehaviour", TwoRoots,
                      [](Engine& e, Journal&) {
                        e.Find("B")->GetComponent<Recorder>()->SetEnabled(true);
                        e.Frame();
                      },
                      Concat(kLoaded, {"B.OnEnable", "B.Start"})},
        // Deactivating a parent cascades to active children; reactivating enables again but
        // never creates or starts twice. The child left inactive stays out of it.
        LifecycleCase{
            "DeactivateAndReactivate", TwoRoots,
            [](Engine& e, Journal&) {
              GameObject* a = e.Find("A");
              a->SetActive(false);
              a->SetActive(true);
              e.Frame();
            },
            Concat(kLoaded, {"A.OnDisable", "A1.OnDisable", "A.OnEnable", "A1.OnEnable"})},
        // A parent created inactive: nothing until it is activated, then the whole active part
        // of its tree.
        LifecycleCase{
            "CreatedInactive",
            [](engine::Scene& s, Journal& j) {
              GameObject& p = s.CreateObject("P");
              p.SetActive(false);
              Attach(p, j);
              Attach(s.CreateObject("P1", &p.transform()), j);
            },
            [](Engine& e, Journal& j) {
              j.push_back("--");
              e.scenes().GetActiveScene().FindByPath("/P")->SetActive(true);
              e.Frame();
            },
            {"--", "P.Awake", "P.OnEnable", "P1.Awake", "P1.OnEnable", "P.Start", "P1.Start"}},
        // Destroy waits for the end of the frame; the tree is disabled, then destroyed. The
        // child that never woke up gets no destroy call either.
        LifecycleCase{
            "Destroy", TwoRoots,
            [](Engine& e, Journal& j) {
              e.Destroy(*e.Find("A"));
              j.push_back("--");
              e.Frame();
            },
            Concat(kLoaded, {"--", "A.OnDisable", "A1.OnDisable", "A.OnDestroy", "A1.OnDestroy"})},
        // A component added to a live object is created and enabled at once, started later.
        LifecycleCase{"AddComponentAtRunTime",
                      [](engine::Scene& s, Journal&) { s.CreateObject("C"); },
                      [](Engine& e, Journal& j) {
                        Attach(*e.Find("C"), j);
                        j.push_back("--");
                        e.Frame();
                      },
                      {"C.Awake", "C.OnEnable", "--", "C.Start"}},
        // Unloading a scene disables and destroys every behaviour in it.
        LifecycleCase{"SceneUnload", TwoRoots,
                      [](Engine& e, Journal& j) {
                        e.scenes().LoadScene("Level");
                        j.push_back("--");
                        e.Frame();
                      },
                      Concat(kLoaded, {"--", "A.OnDisable", "A1.OnDisable", "A.OnDestroy",
                                       "A1.OnDestroy", "B.OnDestroy", "A.Awake", "A.OnEnable",
                                       "A1.Awake", "A1.OnEnable", "B.Awake"})}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Lifecycle, FrameCallsFollowUpdateThenLateUpdate) {
  Journal j;
  Engine engine;
  auto& r = Attach(engine.CreateObject("X"), j);
  r.noteFrames = true;
  engine.Frame();
  EXPECT_EQ(j, (Journal{"X.Awake", "X.OnEnable", "X.Start", "X.Update", "X.LateUpdate"}));
}

TEST(Lifecycle, FixedStepsRunFiftyTimesASecondAndNotWhilePaused) {
  Journal j;
  Engine engine;
  auto& r = Attach(engine.CreateObject("X"), j);
  engine.AdvanceSeconds(1.0);
  EXPECT_NEAR(r.fixedUpdates, 50, 1);
  const int before = r.fixedUpdates;
  const int updatesBefore = r.updates;
  engine.time().SetTimeScale(0);
  engine.StepFrames(60);
  EXPECT_EQ(r.fixedUpdates, before);
  EXPECT_EQ(r.updates, updatesBefore + 60) << "frames still run while paused";
}

TEST(Lifecycle, DisabledBehaviourGetsNoFrameCalls) {
  Journal j;
  Engine engine;
  auto& r = Attach(engine.CreateObject("X"), j);
  engine.Frame();
  r.SetEnabled(false);
  engine.StepFrames(5);
  EXPECT_EQ(r.updates, 1);
}

// A behaviour that throws in Update is logged and does not stop the others.
class Thrower : public engine::Behaviour {
  SB_COMPONENT(Thrower, engine::Behaviour)
 public:
  void Update() override { throw std::runtime_error("boom"); }
};
SB_DEFINE_COMPONENT(Thrower);

TEST(Lifecycle, AFailingBehaviourIsLoggedAndTheFrameGoesOn) {
  Journal j;
  Engine engine;
  engine.CreateObject("Bad").AddComponent<Thrower>();
  auto& r = Attach(engine.CreateObject("Good"), j);
  engine.StepFrames(3);
  EXPECT_EQ(r.updates, 3);
  EXPECT_TRUE(engine.log().Contains("Thrower.Update on 'Bad' failed: boom"));
}

}  // namespace

namespace {

// Frame calls reach a class that inherits its override from a base class.
class Stepper : public engine::Behaviour {
  SB_COMPONENT(Stepper, engine::Behaviour)
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
SB_DEFINE_COMPONENT(Stepper);

class QuietStepper : public Stepper {
  SB_COMPONENT(QuietStepper, Stepper)
};
SB_DEFINE_COMPONENT(QuietStepper);

TEST(Lifecycle, FrameCallsInheritedFromABaseClassAreMade) {
  Engine engine;
  auto& quiet = engine.CreateObject("Q").AddComponent<QuietStepper>();
  engine.AdvanceSeconds(0.2);
  EXPECT_NEAR(quiet.steps, 10, 1);
}

}  // namespace
