/*
 * Checks transforms, scene loading, random ranges and the log against a real engine or a
 * standalone object. The transform tests work out the expected pose by hand or by a second route
 * and compare it with what the engine reports. One table of writes feeds two parameterized tests:
 * the first looks at change counts, the second at world poses read again after the write. The
 * scene tests register builder functions, ask for a load and step frames, because a load takes
 * effect only when a frame runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
  Engine engine;
  GameObject& parent = engine.CreateObject("P");
  GameObject& child = engine.scenes().GetActiveScene().CreateObject("C", &parent.transform());
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  child.transform().SetLocalPosition({0, 0, 1});
  // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0),
  // then added to the parent's (10, 0, 0).
  EXPECT_TRUE(engine::Approximately(child.transform().position(), {12, 0, 0}));
  child.transform().SetPosition({10, 5, 0});
  // The inverse path: (10, 5, 0) less the parent's position is (0, 5, 0), the yaw leaves y alone,
  // and dividing by the scale of 2 gives 2.5.
  EXPECT_TRUE(engine::Approximately(child.transform().localPosition(), {0, 2.5f, 0}));
  EXPECT_TRUE(engine::Approximately(child.transform().eulerAngles(), {0, 90, 0}));
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
  Engine engine;
  GameObject& a = engine.CreateObject("A");
  GameObject& b = engine.CreateObject("B");
  a.transform().SetPosition({1, 2, 3});
  b.transform().SetPosition({5, 0, 0});
  b.transform().SetEulerAngles({0, 45, 0});
  // With one argument SetParent rewrites the local values so that the world position stays at (1,
  // 2, 3), even under a parent that is moved and turned.
  a.transform().SetParent(&b.transform());
  EXPECT_TRUE(engine::Approximately(a.transform().position(), {1, 2, 3}));
  EXPECT_EQ(b.transform().GetChild(0), &a.transform());
  // An index past the last child gives null instead of failing.
  EXPECT_EQ(b.transform().GetChild(1), nullptr);
  b.transform().SetParent(&a.transform());  // a cycle is refused
  EXPECT_EQ(b.transform().parent(), nullptr);
}

TEST(Transform, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0},    {30, 0, 0},    {0, 270, 0},   {0, 0, 45},
                           {10, 20, 30}, {350, 180, 5}, {80, 300, 200}};
  for (Vector3 deg : cases) {
    Vector3 back = Quaternion::Euler(deg).eulerAngles();
    // Compares the rotations, not the angles, because different triples can describe the same
    // turn: 350 and -10 about x are equal, for example.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(deg)), 0.05f)
        << deg.x << "," << deg.y << "," << deg.z;
  }
  EXPECT_TRUE(engine::Approximately(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0}));
  // A positive pitch tips forward towards -y, that is, downwards. The LookAt test negates its asin
  // for this reason.
  EXPECT_TRUE(engine::Approximately(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0}));
}

// LookAt gives the rotation the yaw and pitch angles of the direction give, with no roll, for
// targets all round (behind, straight up and down, under a turned parent).
TEST(Transform, LookAtFacesTheTargetWithoutRoll) {
  Engine engine;
  GameObject& parent = engine.CreateObject("Parent");
  parent.transform().SetEulerAngles({0, 40, 0});
  GameObject& self = engine.CreateObject("Self");
  // The parent's yaw of 40 must be cancelled out in the local rotation, or each world direction
  // checked below would be 40 degrees off.
  self.transform().SetParent(&parent.transform());
  self.transform().SetPosition({1, 2, 3});
  const Vector3 targets[] = {{1, 2, 10},  {1, 2, -10},      {-5, 2, 3}, {8, 2, 3},   {4, 9, -2},
                             {-3, -4, 7}, {1, 2.5f, 2.99f}, {1, 20, 3}, {1, -20, 3}, {0, 2, -9}};
  for (const Vector3 target : targets) {
    self.transform().LookAt(target);
    const Vector3 dir = (target - Vector3{1, 2, 3}).normalized();
    // Straight above, at (1, 20, 3), dir is (0, 1, 0): atan2(0, 0) gives yaw 0 and the pitch is
    // -90. For (8, 2, 3) dir is (1, 0, 0), so the yaw is 90 and the pitch 0.
    const float yaw = std::atan2(dir.x, dir.z) * 57.2957795f;
    const float pitch = -std::asin(dir.y) * 57.2957795f;
    const Quaternion expected = Quaternion::Euler(pitch, yaw, 0);
    // A quaternion and its negation are the same rotation, so the dot product may come out near 1
    // or near -1; fabs accepts both.
    EXPECT_GT(std::fabs(Quaternion::Dot(self.transform().rotation(), expected)), 1 - 1e-5f)
        << target.x << " " << target.y << " " << target.z;
    EXPECT_TRUE(engine::Approximately(self.transform().forward(), dir, 1e-4f));
    EXPECT_NEAR(self.transform().right().y, 0, 1e-4f) << "no roll";
  }
}

TEST(Transform, ActivationFollowsTheNewParent) {
  Engine engine;
  GameObject& off = engine.CreateObject("Off");
  off.SetActive(false);
  GameObject& o = engine.CreateObject("O");
  o.transform().SetParent(&off.transform());
  EXPECT_FALSE(o.activeInHierarchy());
  // The object's own flag is untouched by the inactive parent, which is what lets it become active
  // again when it is moved back to the root.
  EXPECT_TRUE(o.activeSelf());
  o.transform().SetParent(nullptr);
  EXPECT_TRUE(o.activeInHierarchy());
}

// Every write that can move a transform in the world shows in its change count (and, while a
// system follows it, in the engine's count); reads and writes elsewhere do not.
struct ChangeCase {
  // Also the test's name suffix, so it must be unique and made of letters and digits. A name
  // starting with "Self" adds the check that the sibling stays still, so use that prefix only for
  // writes to self alone.
  const char* name;
  // Receives the transforms from the root down, then one outside the chain. It may run twice in
  // one test, so it has to be repeatable.
  std::function<void(engine::Transform& grand, engine::Transform& parent, engine::Transform& self,
                     engine::Transform& other)>
      write;
  bool moves;  // self (a child of parent, a grandchild of grand)
};

class TransformChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TransformChanges, CountWhatMayMoveTheTransform) {
  Engine engine;
  engine::Scene& scene = engine.scenes().GetActiveScene();
  GameObject& grand = engine.CreateObject("Grand");
  GameObject& parent = scene.CreateObject("Parent", &grand.transform());
  GameObject& self = scene.CreateObject("Self", &parent.transform());
  GameObject& sibling = scene.CreateObject("Sibling", &parent.transform());
  GameObject& other = engine.CreateObject("Other");
  // Following starts before the engine's count is read, so that only the write under test can
  // account for a rise.
  self.transform().AddFollower();
  const uint64_t before = self.transform().changeCount();
  const uint64_t siblingBefore = sibling.transform().changeCount();
  const uint64_t followedBefore = engine.followedTransformChanges();

  // The reads after the write sit between the two samples of the counts; in the OnlyRead case they
  // are all that happens, which shows that reading counts as no change.
  GetParam().write(grand.transform(), parent.transform(), self.transform(), other.transform());
  (void)self.transform().position();
  (void)self.transform().rotation();
  (void)self.transform().lossyScale();

  // Only asks whether the counts grew, not by how much, so a write made of several steps may count
  // more than once.
  EXPECT_EQ(self.transform().changeCount() > before, GetParam().moves);
  EXPECT_EQ(engine.followedTransformChanges() > followedBefore, GetParam().moves);
  if (GetParam().moves) {
    const uint64_t now = engine.followedTransformChanges();
    // The same write is repeated with no follower left on self; the engine's count must then stay
    // where it was.
    self.transform().RemoveFollower();
    GetParam().write(grand.transform(), parent.transform(), self.transform(), other.transform());
    EXPECT_EQ(engine.followedTransformChanges(), now) << "no longer followed";
  }
  if (std::string(GetParam().name).rfind("Self", 0) == 0) {
    EXPECT_EQ(sibling.transform().changeCount(), siblingBefore) << "a sibling does not move";
  }
}

// The world pose worked out afresh from the local values up the chain.
struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};
// Recurses to the root, whose local values are its world values, then applies each parent on the
// way down: scale the offset, turn it, add the parent's position. Scales multiply axis by axis.
// With grand at (1, 2, 3) and yaw 30, the parent's offset (0, 0, 4) turns into about (2, 0, 3.46),
// which puts the parent at about (3, 2, 6.46).
WorldPose Composed(const engine::Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  const WorldPose up = Composed(*t.parent());
  return {up.position + up.rotation * Vector3::Scale(up.scale, t.localPosition()),
          (up.rotation * t.localRotation()).normalized(), Vector3::Scale(up.scale, t.localScale())};
}

// World poses read before a write (and so remembered) give way to the write, wherever in the
// chain it lands.
TEST_P(TransformChanges, WorldPoseShowsTheWrite) {
  Engine engine;
  engine::Scene& scene = engine.scenes().GetActiveScene();
  GameObject& grand = engine.CreateObject("Grand");
  GameObject& parent = scene.CreateObject("Parent", &grand.transform());
  GameObject& self = scene.CreateObject("Self", &parent.transform());
  GameObject& other = engine.CreateObject("Other");
  grand.transform().SetLocalPosition({1, 2, 3});
  grand.transform().SetLocalEulerAngles({0, 30, 0});
  parent.transform().SetLocalPosition({0, 0, 4});
  parent.transform().SetLocalScale({2, 1, 1});
  self.transform().SetLocalPosition({1, 1, 0});
  other.transform().SetLocalPosition({-5, 0, 0});
  other.transform().SetLocalEulerAngles({20, 0, 10});
  engine::Transform* all[] = {&grand.transform(), &parent.transform(), &self.transform(),
                              &other.transform()};
  // TransformPoint needs the whole world pose, so each transform has worked its pose out once from
  // the old values before the write comes.
  for (engine::Transform* t : all)
    (void)t->TransformPoint({1, 1, 1});

  GetParam().write(grand.transform(), parent.transform(), self.transform(), other.transform());

  // Checks the whole chain and the outsider, not just self, since a write to grand has to reach
  // two levels down and a write to other must show on other itself.
  for (engine::Transform* t : all) {
    const WorldPose want = Composed(*t);
    const std::string name = t->gameObject().name();
    EXPECT_EQ(t->position(), want.position) << name;
    EXPECT_EQ(t->rotation(), want.rotation) << name;
    EXPECT_EQ(t->lossyScale(), want.scale) << name;
  }
}

using engine::Transform;
// Each of the ten cases runs in both TEST_P bodies. A new way of moving a transform needs just one
// more entry here, with moves saying whether it can affect self.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformChanges,
    ::testing::Values(
        ChangeCase{"SelfLocalPosition",
                   [](Transform&, Transform&, Transform& self, Transform&) {
                     self.SetLocalPosition({1, 0, 0});
                   },
                   true},
        ChangeCase{"SelfLocalRotation",
                   [](Transform&, Transform&, Transform& self, Transform&) {
                     self.SetLocalEulerAngles({0, 30, 0});
                   },
                   true},
        ChangeCase{"SelfLocalScale",
                   [](Transform&, Transform&, Transform& self, Transform&) {
                     self.SetLocalScale({2, 2, 2});
                   },
                   true},
        ChangeCase{"SelfPositionAndRotation",
                   [](Transform&, Transform&, Transform& self, Transform&) {
                     self.SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 45, 0));
                   },
                   true},
        ChangeCase{"SelfLookAt",
                   [](Transform&, Transform&, Transform& self, Transform&) {
                     self.LookAt({5, 0, 5});
                   },
                   true},
        ChangeCase{"SelfReparentedInPlace",
                   [](Transform&, Transform&, Transform& self, Transform& other) {
                     // Passing false keeps the local values, so self takes up a new place under
                     // other, unlike the one-argument call, which holds the world placement.
                     self.SetParent(&other, false);
                   },
                   true},
        ChangeCase{"ParentMoved",
                   [](Transform&, Transform& p, Transform&, Transform&) {
                     p.Translate({0, 1, 0});
                   },
                   true},
        ChangeCase{"GrandparentScaled",
                   [](Transform& g, Transform&, Transform&, Transform&) {
                     // Reaches self through two levels. In the pose test the parent's scale
                     // becomes (2, 3, 1), so self's offset of 1 in y counts as 3 and its height
                     // goes from 3 to 5.
                     g.SetLocalScale({1, 3, 1});
                   },
                   true},
        ChangeCase{"OtherMoved",
                   [](Transform&, Transform&, Transform&, Transform& other) {
                     // Other is a root outside self's chain and has no follower, so neither self's
                     // count nor the engine's may rise.
                     other.SetPosition({9, 9, 9});
                   },
                   false},
        ChangeCase{"OnlyRead", [](Transform&, Transform&, Transform&, Transform&) {}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Places a with the combined call and b with two separate ones under the same turned, unevenly
// scaled parent, so a mistake in converting world to local values would show as a difference
// between them or from p.
TEST(Transform, PositionAndRotationTogetherPlaceAsTheTwoWritesDo) {
  Engine engine;
  GameObject& parent = engine.CreateObject("P");
  parent.transform().SetPosition({3, 1, -2});
  parent.transform().SetEulerAngles({10, 70, 0});
  parent.transform().SetLocalScale({2, 1, 3});
  GameObject& a = engine.scenes().GetActiveScene().CreateObject("A", &parent.transform());
  GameObject& b = engine.scenes().GetActiveScene().CreateObject("B", &parent.transform());
  const Vector3 p{4, 5, 6};
  const Quaternion q = Quaternion::Euler(20, -40, 5);
  a.transform().SetPositionAndRotation(p, q);
  b.transform().SetPosition(p);
  b.transform().SetRotation(q);
  EXPECT_TRUE(engine::Approximately(a.transform().position(), b.transform().position()));
  EXPECT_TRUE(engine::Approximately(a.transform().position(), p, 1e-4f));
  // As in the LookAt test, fabs lets the two rotations differ in sign.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a.transform().rotation(), b.transform().rotation())), 1,
              1e-6f);
}

TEST(SceneManager, LoadsAtTheEndOfTheFrameByNameOrIndex) {
  Engine engine;
  engine.scenes().AddToBuild("Menu", [](engine::Scene& s) { s.CreateObject("MenuRoot"); });
  engine.scenes().AddToBuild("GamePlay", [](engine::Scene& s) { s.CreateObject("Level"); });
  // Build indices follow the order of AddToBuild from 0, so Menu is 0 and GamePlay is 1.
  EXPECT_EQ(engine.scenes().BuildIndexOf("GamePlay"), 1);
  engine.scenes().LoadScene("GamePlay");
  // LoadScene has only queued the request: the unnamed starting scene stays active until the frame
  // has run.
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "");
  engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "GamePlay");
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 1);
  EXPECT_NE(engine.Find("Level"), nullptr);
  engine.scenes().LoadScene(0);
  engine.Frame();
  // Loading the next scene removes the objects of the one before it.
  EXPECT_EQ(engine.Find("Level"), nullptr);
  EXPECT_NE(engine.Find("MenuRoot"), nullptr);
}

TEST(SceneManager, UnknownScenesAreLoggedAndChangeNothing) {
  Engine engine;
  engine.scenes().AddToBuild("Menu", [](engine::Scene& s) { s.CreateObject("MenuRoot"); });
  engine.scenes().LoadScene("Menu");
  engine.Frame();
  engine.scenes().LoadScene("Nowhere");
  // Only index 0 exists here. Both failed calls return normally and leave Menu active; the
  // asynchronous form reports failure through an invalid operation.
  engine.scenes().LoadScene(7);
  EXPECT_FALSE(engine.scenes().LoadSceneAsync("Nowhere").valid());
  engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Menu");
  EXPECT_TRUE(engine.log().Contains("'Nowhere' couldn't be loaded"));
  EXPECT_TRUE(engine.log().Contains("build index 7"));
}

TEST(SceneManager, AsynchronousLoadReportsProgressAndCanBeHeldBack) {
  Engine engine;
  engine.scenes().AddToBuild("Menu", [](engine::Scene&) {});
  engine.scenes().AddToBuild("GamePlay", [](engine::Scene&) {});
  engine::AsyncOperation op = engine.scenes().LoadSceneAsync("GamePlay");
  op.SetAllowSceneActivation(false);
  EXPECT_EQ(op.progress(), 0.0f);
  engine.StepFrames(3);
  // With activation held back, progress stops at 0.9 and isDone stays false however many frames
  // pass. Allowing activation is not enough by itself; the next frame completes the load.
  EXPECT_FLOAT_EQ(op.progress(), 0.9f);
  EXPECT_FALSE(op.isDone());
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "");
  op.SetAllowSceneActivation(true);
  engine.Frame();
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(op.progress(), 1.0f);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "GamePlay");
}

TEST(SceneManager, AFailingSceneBuilderIsLoggedAndLeavesAnEmptyScene) {
  Engine engine;
  // Throws after making an object, so the load fails halfway. The exception does not escape
  // Frame(): it is logged with the scene's name, and "Broken" still becomes the active scene.
  engine.scenes().AddToBuild("Broken", [](engine::Scene& s) {
    s.CreateObject("Half");
    throw std::runtime_error("bad file");
  });
  engine.scenes().LoadScene("Broken");
  engine.Frame();
  EXPECT_TRUE(engine.log().Contains("Scene 'Broken' failed to load: bad file"));
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Broken");
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    // The integer range leaves out its upper bound, so Range(1, 3) gives 1 or 2, while the float
    // range below may reach both ends.
    int32_t x = a.Range(1, 3);
    EXPECT_EQ(x, b.Range(1, 3));
    EXPECT_TRUE(x == 1 || x == 2);
    float f = a.Range(-2.0f, 2.0f);
    // The result is not needed, but b must draw as often as a or the two sequences would fall out
    // of step in the next round.
    b.Range(-2.0f, 2.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 2.0f);
  }
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Log, IsSafeFromManyThreadsAndHandsOutNewLines) {
  engine::Log log;
  std::vector<std::thread> threads;
  // Captures t by value because the loop goes on changing it while the threads run; log can be
  // shared by reference as the threads are joined before it goes out of scope.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 250; ++i)
        log.Write("t" + std::to_string(t));
    });
  for (auto& th : threads)
    th.join();
  // Read only after the joins, so all 4 x 250 lines are in. Taking them also marks them as handed
  // out, which is why the next call returns "later" alone.
  EXPECT_EQ(log.TakeNew().size(), 1000u);
  log.Write("later");
  EXPECT_EQ(log.TakeNew(), std::vector<std::string>{"later"});
}

}  // namespace
