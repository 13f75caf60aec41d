/*
 * Checks the lifetime of objects and the references to them, the copying of object trees, and the
 * lookups. A Ref turns empty once its object is gone, and since destroying and scene loading wait
 * for the end of a frame, the tests run a frame before they look. Holder carries one field of each
 * kind that copying must handle, together with a plain member that it must leave alone. Its Awake
 * notes the health it finds, which shows whether the fields were filled before the copy woke up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// A record nested in a component, so copying has to go into it and repoint the reference it holds
// as well.
struct Stats {
  SB_RECORD();

  SB_FIELD(int32_t, count) = 0;
  SB_FIELD(std::vector<float>, times);
  SB_FIELD(Ref<GameObject>, spawn);
};

enum class Kind : int32_t { Walking = 0, Combo = 1 };

class Holder : public engine::Behaviour {
  SB_COMPONENT(Holder, engine::Behaviour)
 public:
  SB_FIELD(int32_t, health) = 100;
  SB_FIELD(std::string, label);
  SB_FIELD(Kind, kind) = Kind::Walking;
  SB_FIELD(Ref<GameObject>, inside);
  SB_FIELD(Ref<GameObject>, outside);
  SB_FIELD(Ref<Holder>, sibling);
  SB_FIELD(std::vector<Ref<GameObject>>, parts);
  SB_FIELD(Stats, stats);
  // Declared without SB_FIELD, so the engine does not know it and a copy keeps the initial 0.
  int notField = 0;
  // Stays at -1 until Awake has run, which tells a copy that never woke from one that woke with
  // some health.
  int awakeHealth = -1;

  void Awake() override { awakeHealth = health; }
};
SB_DEFINE_COMPONENT(Holder);

TEST(Handles, ExpireAtTheEndOfTheFrameOfADestroy) {
  Engine engine;
  GameObject& o = engine.CreateObject("Box");
  Ref<GameObject> ref(o);
  // The transform belongs to the object, so its handle must expire in the same frame although only
  // the object was destroyed.
  Ref<engine::Transform> t(o.transform());
  engine.Destroy(o);
  EXPECT_TRUE(ref) << "destroy is deferred";
  engine.Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(t);
  EXPECT_TRUE(ref == nullptr);
  // Using an expired reference throws and does not reach into freed memory.
  EXPECT_THROW(ref->name(), engine::MissingReference);
}

// A tree whose objects lie apart in the scene (a child added after others were made), and one
// made last: each goes whole, and nothing else goes with it.
TEST(Handles, DestroyedTreesTakeAllTheirObjectsAndNoOthers) {
  Engine engine;
  engine::Scene& scene = engine.scenes().GetActiveScene();
  GameObject& first = engine.CreateObject("First");
  GameObject& between = engine.CreateObject("Between");
  GameObject& lateChild = scene.CreateObject("LateChild", &first.transform());
  GameObject& last = engine.CreateObject("Last");
  scene.CreateObject("LastChild", &last.transform());
  const size_t before = scene.objectCount();
  const Ref<GameObject> child(lateChild), kept(between);
  engine.Destroy(first);
  engine.Destroy(last);
  engine.Frame();
  // Four objects go: First, LateChild, Last and LastChild.
  EXPECT_EQ(scene.objectCount(), before - 4);
  EXPECT_FALSE(child);
  ASSERT_TRUE(kept);
  EXPECT_EQ(engine.Find("Between"), &between);
  EXPECT_EQ(engine.Find("First"), nullptr);
  EXPECT_EQ(engine.Find("Last"), nullptr);
}

TEST(Handles, DelayedDestroyWaitsForScaledTime) {
  Engine engine;
  Ref<GameObject> ref(engine.CreateObject("Effect"));
  engine.Destroy(*ref, 1.0f);
  engine.AdvanceSeconds(0.9);
  EXPECT_TRUE(ref);
  // While time stands still the remaining tenth of a second does not run down, however many frames
  // pass.
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(5);
  EXPECT_TRUE(ref);
  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST(Handles, ExpireWhenTheirSceneUnloadsUnlessKeptAcrossLoads) {
  Engine engine;
  Ref<GameObject> plain, kept;
  // The builder runs only when the scene loads, so both references stay empty until the first
  // frame below has ended.
  engine.scenes().AddToBuild("One", [&](engine::Scene& s) {
    plain = s.CreateObject("Plain");
    kept = s.CreateObject("Kept");
  });
  engine.scenes().AddToBuild("Two", [](engine::Scene& s) { s.CreateObject("Other"); });
  engine.scenes().LoadScene("One");
  engine.Frame();
  engine.DontDestroyOnLoad(*kept);
  // Scenes are numbered from zero in the order they were added, so 1 means "Two". The object has
  // to be marked as kept before this load is carried out.
  engine.scenes().LoadScene(1);
  engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Two");
  EXPECT_FALSE(plain);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->activeInHierarchy());
  EXPECT_EQ(engine.Find("Kept"), kept.get());
}

TEST(Handles, DestroyingAComponentLeavesItsObject) {
  Engine engine;
  GameObject& o = engine.CreateObject("O");
  Ref<Holder> h(o.AddComponent<Holder>());
  engine.Destroy(*h);
  engine.Frame();
  EXPECT_FALSE(h);
  EXPECT_EQ(o.GetComponent<Holder>(), nullptr);
}

TEST(Instantiate, CopiesFieldsAndRepointsReferencesInsideTheTree) {
  Engine engine;
  GameObject& outside = engine.CreateObject("World");
  GameObject& tpl = engine.CreateObject("Template");
  GameObject& child = engine.scenes().GetActiveScene().CreateObject("Child", &tpl.transform());
  child.SetActive(false);
  Holder& h = tpl.AddComponent<Holder>();
  Holder& ch = child.AddComponent<Holder>();
  h.health = 7;
  h.label = "car";
  h.kind = Kind::Combo;
  h.inside = child;
  h.outside = outside;
  h.sibling = ch;
  h.parts = {Ref<GameObject>(child), Ref<GameObject>(outside)};
  // The values follow the order of the fields in Stats: count, times, spawn.
  h.stats = {3, {1.5f, 2.5f}, Ref<GameObject>(child)};
  h.notField = 9;
  tpl.transform().SetPosition({1, 2, 3});

  // The position passed here replaces the template's own (1, 2, 3).
  GameObject& copy = engine.Instantiate(tpl, Vector3{10, 0, 0}, engine::Quaternion::identity());
  Holder* c = copy.GetComponent<Holder>();
  ASSERT_NE(c, nullptr);
  GameObject* copiedChild = &copy.transform().GetChild(0)->gameObject();
  EXPECT_NE(copiedChild, &child);
  EXPECT_FALSE(copiedChild->activeSelf());
  EXPECT_EQ(c->health, 7);
  // The original woke when the component was added, with health still 100, so a 7 can only come
  // from the copy's own Awake.
  EXPECT_EQ(c->awakeHealth, 7) << "fields are in place before the copy wakes up";
  EXPECT_EQ(c->label, "car");
  EXPECT_EQ(c->kind, Kind::Combo);
  // References to objects inside the copied tree now point to their copies, while those to objects
  // outside stay as they were. The same holds for components, lists and nested records below.
  EXPECT_EQ(c->inside.get(), copiedChild);
  EXPECT_EQ(c->outside.get(), &outside);
  EXPECT_EQ(c->sibling.get(), copiedChild->GetComponent<Holder>());
  ASSERT_EQ(c->parts.size(), 2u);
  EXPECT_EQ(c->parts[0].get(), copiedChild);
  EXPECT_EQ(c->parts[1].get(), &outside);
  EXPECT_EQ(c->stats.count, 3);
  EXPECT_EQ(c->stats.times, (std::vector<float>{1.5f, 2.5f}));
  EXPECT_EQ(c->stats.spawn.get(), copiedChild);
  EXPECT_EQ(c->notField, 0) << "only declared fields are copied";
  EXPECT_TRUE(engine::Approximately(copy.transform().position(), {10, 0, 0}));
  EXPECT_EQ(h.inside.get(), &child) << "the original is untouched";
}

TEST(Instantiate, AnInactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
  Engine engine;
  GameObject& tpl = engine.CreateObject("Template");
  tpl.AddComponent<Holder>().health = 5;
  tpl.SetActive(false);
  GameObject& copy = engine.Instantiate(tpl);
  EXPECT_FALSE(copy.activeSelf());
  // The template did wake, as it was active when the component was added, so -1 shows that the
  // copy neither woke nor took over this undeclared value.
  EXPECT_EQ(copy.GetComponent<Holder>()->awakeHealth, -1);
  copy.SetActive(true);
  EXPECT_EQ(copy.GetComponent<Holder>()->awakeHealth, 5);
}

TEST(Lookups, SkipInactiveObjectsAndFollowSceneOrder) {
  Engine engine;
  GameObject& a = engine.CreateObject("A");
  GameObject& b = engine.CreateObject("B");
  b.SetTag("Player");
  GameObject& hidden = engine.scenes().GetActiveScene().CreateObject("Hidden", &a.transform());
  hidden.AddComponent<Holder>();
  hidden.SetActive(false);
  b.AddComponent<Holder>();
  // The holder under A comes earlier in the scene but is inactive, so the search passes over it to
  // B.
  EXPECT_EQ(engine.FindObjectOfType<Holder>(), b.GetComponent<Holder>());
  EXPECT_EQ(engine.FindWithTag("Player"), &b);
  EXPECT_EQ(engine.Find("Hidden"), nullptr);
  EXPECT_EQ(a.transform().Find("Hidden"), &hidden.transform())
      << "direct children are found inactive";
  hidden.SetActive(true);
  // Scene order follows the tree and not the time of creation: Hidden was made after B but sits
  // under A, so it is now found first.
  EXPECT_EQ(engine.FindObjectOfType<Holder>(), hidden.GetComponent<Holder>());
  EXPECT_EQ(engine.Find("/A/Hidden"), &hidden);
  EXPECT_EQ(a.GetComponentInChildren<Holder>(), hidden.GetComponent<Holder>());
  // The search upwards begins with the object itself, so it returns Hidden's own transform and not
  // A's.
  EXPECT_EQ(hidden.GetComponentInParent<engine::Transform>(), &hidden.transform());
}

}  // namespace
