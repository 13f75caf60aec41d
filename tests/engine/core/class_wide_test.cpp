/*
 * Checks state and operations that belong to a class but are kept separately by each engine.
 * Spawner declares such fields and methods, HeliSpawner adds one field to those it inherits, and
 * the tests reach them through the typed accessors or by name through the type information. Inside
 * an instance an accessor needs no argument, while code outside passes the engine whose value it
 * wants. Values start as declared in a new engine and are released with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

// A class with the kinds of class-wide state games keep: a published instance, a budget shared
// by every instance, a list of callbacks, and an operation on the class.
class Spawner : public engine::Behaviour {
  SB_COMPONENT(Spawner, engine::Behaviour)
 public:
  SB_CLASS_FIELD(engine::Ref<Spawner>, instance);
  SB_CLASS_FIELD(int32_t, budget) = 3;
  SB_CLASS_FIELD(std::vector<std::function<void()>>, pending);
  // Can be neither edited nor read through the type information. Being a shared pointer, it also
  // lets a test see when the engine releases it.
  SB_CLASS_FIELD(std::shared_ptr<int>, keepsake);
  SB_FIELD(int32_t, spawned) = 0;

  // Publishes the instance in the engine that this behaviour lives in, so a second engine keeps
  // its own.
  void Awake() override { instance() = this; }
  SB_METHOD(void, Spawn)() {
    // An empty budget makes the spawn a silent no-op, so the shared count never drops below zero
    // here and spawned counts only successes.
    if (budget() <= 0) return;
    --budget();
    ++spawned;
  }
  SB_CLASS_METHOD(void, Refill)(engine::Engine& engine, int32_t amount) {
    budget(engine) += amount;
  }
  SB_CLASS_METHOD(int32_t, Twice)(int32_t value) { return 2 * value; }
};
SB_DEFINE_COMPONENT(Spawner);

class HeliSpawner final : public Spawner {
  SB_COMPONENT(HeliSpawner, Spawner)
 public:
  SB_CLASS_FIELD(bool, airborne) = true;
};
SB_DEFINE_COMPONENT(HeliSpawner);

// The object is live, so Awake has run and the instance is published by the time this returns.
Spawner& Place(engine::Engine& engine) {
  return engine.CreateObject("Spawner").AddComponent<Spawner>();
}

TEST(ClassWide, TwoEnginesInOneProcessShareNothing) {
  engine::Engine first, second;
  Spawner& a = Place(first);
  Spawner& b = Place(second);

  EXPECT_EQ(Spawner::instance(first).get(), &a);
  EXPECT_EQ(Spawner::instance(second).get(), &b);

  for (int i = 0; i < 5; ++i)
    a.Spawn();
  // Five attempts against a budget of three: the last two change nothing.
  EXPECT_EQ(a.spawned, 3);
  EXPECT_EQ(Spawner::budget(first), 0);
  EXPECT_EQ(Spawner::budget(second), 3);  // untouched by the other engine's spawns
  b.Spawn();
  EXPECT_EQ(b.spawned, 1);
  EXPECT_EQ(Spawner::budget(second), 2);

  Spawner::pending(first).push_back([] {});
  EXPECT_TRUE(Spawner::pending(second).empty());
}

TEST(ClassWide, ANewEngineStartsFromTheDeclaredValues) {
  {
    engine::Engine used;
    Place(used);
    Spawner::budget(used) = 0;
    HeliSpawner::airborne(used) = false;
  }
  engine::Engine fresh;
  EXPECT_EQ(Spawner::budget(fresh), 3);
  EXPECT_TRUE(HeliSpawner::airborne(fresh));
  // No spawner was placed in this engine, so the reference left by the earlier one must not show
  // through.
  EXPECT_FALSE(Spawner::instance(fresh));
}

TEST(ClassWide, TheEngineFreesItsValuesWhenItGoes) {
  auto keepsake = std::make_shared<int>(7);
  std::weak_ptr<int> watch = keepsake;
  {
    engine::Engine engine;
    // Moving the pointer in leaves the engine as the only owner, so the weak pointer expires
    // exactly when the engine lets go.
    Spawner::keepsake(engine) = std::move(keepsake);
    int32_t* slot = &Spawner::budget(engine);
    Place(engine).Spawn();
    EXPECT_EQ(slot, &Spawner::budget(engine));  // a slot keeps its place while its engine lives
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

TEST(ClassWide, TheTypeInformationListsThemWithTheBaseClassFirst) {
  const engine::TypeInfo& type = HeliSpawner::StaticType();
  std::vector<std::string> names;
  for (const engine::ClassFieldInfo* f : type.ClassFields())
    names.push_back(f->name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"instance", "budget", "pending", "keepsake", "airborne"}));

  engine::Engine engine;
  Spawner::budget(engine) = 9;
  // The lookup starts at the derived class and finds a field declared in its base.
  const engine::ClassFieldInfo* budget = type.FindClassField("budget");
  ASSERT_TRUE(budget && budget->field);
  EXPECT_EQ(*std::get<int32_t*>(budget->field(engine).target), 9);
  // A list of callbacks is no field: it reads as its length.
  const engine::ClassFieldInfo* pending = type.FindClassField("pending");
  ASSERT_TRUE(pending && !pending->field && pending->read);
  // The two new entries are empty functions; only their number matters, and they must not be
  // called.
  Spawner::pending(engine).resize(2);
  EXPECT_EQ(pending->read(engine), engine::Value(int32_t{2}));
  const engine::ClassFieldInfo* keepsake = type.FindClassField("keepsake");
  ASSERT_TRUE(keepsake);
  EXPECT_FALSE(keepsake->field || keepsake->read);
  EXPECT_EQ(type.FindClassField("spawned"), nullptr);  // an instance field
}

TEST(ClassWide, OperationsOfTheClassAreCalledByNameInAnEngine) {
  engine::Engine first, second;
  const engine::ClassMethod* refill = HeliSpawner::StaticType().FindClassMethod("Refill");
  ASSERT_NE(refill, nullptr);
  // The engine that Refill takes first is supplied by the caller of the operation and is not
  // listed among its parameters.
  EXPECT_EQ(refill->parameterKinds, std::vector<std::string>{"int"});
  const engine::Value five[] = {int32_t{5}};
  refill->call(first, five);
  // The declared 3 plus 5, in the engine that was passed and in no other.
  EXPECT_EQ(Spawner::budget(first), 8);
  EXPECT_EQ(Spawner::budget(second), 3);

  const engine::ClassMethod* twice = Spawner::StaticType().FindClassMethod("Twice");
  ASSERT_NE(twice, nullptr);
  const engine::Value four[] = {int32_t{4}};
  EXPECT_EQ(twice->call(first, four), engine::Value(int32_t{8}));
  // One argument is required, so an empty list is refused and not filled with a default.
  EXPECT_THROW(twice->call(first, {}), engine::BadCall);
  // Class-wide operations are not in the instances' method table, and the other way round.
  EXPECT_EQ(Spawner::StaticType().FindMethod("Refill"), nullptr);
  EXPECT_EQ(Spawner::StaticType().FindClassMethod("Spawn"), nullptr);
}

}  // namespace
