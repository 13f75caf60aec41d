/*
 * Checks that fields and methods declared with the SB_ macros can be listed and reached at run
 * time. Walker is the base, Derived adds to it and Plain adds nothing, so the same two helpers,
 * which turn a field list and a method table into plain names, show what each level contributes.
 * Fields are gathered from an instance, because the collected entries point into that object;
 * methods are read from the static type and need no instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

struct Wave {
  SB_RECORD();
  SB_FIELD(int32_t, count) = 3;
  SB_FIELD(float, delay) = 0.5f;
};

class Walker : public engine::Behaviour {
  SB_COMPONENT(Walker, engine::Behaviour)
 public:
  SB_FIELD(int32_t, health) = 100;
  SB_METHOD(int32_t, Health)() const { return health; }

 private:
  // A private member's trailing underscore is not part of its field name.
  SB_FIELD(float, speed_) = 2;

 public:
  SB_FIELD(std::vector<Wave>, waves);
  // Declared without the macro, so it must stay out of the field lists expected below.
  int32_t notAField = 7;
  SB_METHOD(void, Heal)(int32_t amount) { health += amount; }
};
SB_DEFINE_COMPONENT(Walker);

struct Shape {
  float radius = 1;
};

class Derived final : public Walker {
  SB_COMPONENT(Derived, Walker)
 public:
  SB_FIELD(std::string, label) = "d";
  // Lists a member of a plain struct under a chosen name, so Shape itself needs no macros.
  SB_FIELD_OF("radius", shape_.radius);
  // Adds twice the amount so that a call by name shows which Heal ran: 10 adds 20 here but 10 in
  // Walker.
  SB_METHOD(void, Heal)(int32_t amount) { health += 2 * amount; }
  SB_METHOD(std::string, Label)() { return label; }

 private:
  Shape shape_;
};
SB_DEFINE_COMPONENT(Derived);

// Declares nothing of its own.
class Plain final : public Walker {
  SB_COMPONENT(Plain, Walker)
};
SB_DEFINE_COMPONENT(Plain);

std::vector<std::string> FieldNames(engine::Component& c) {
  engine::FieldCollector collected;
  c.Fields(collected);
  std::vector<std::string> names;
  for (const auto& [name, field] : collected.fields)
    names.push_back(name);
  return names;
}

std::vector<std::string> MethodNames(const engine::TypeInfo& type) {
  std::vector<std::string> names;
  for (const engine::Method* m : type.Methods())
    names.push_back(m->name + "/" + std::to_string(m->arity));
  // Sorted so that the expectations do not depend on the order in which the table holds its
  // methods.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Declarations, FieldsAreListedInDeclarationOrderBaseFirst) {
  Walker base;
  Derived derived;
  Plain plain;
  using Names = std::vector<std::string>;
  EXPECT_EQ(FieldNames(base), (Names{"health", "speed", "waves"}));
  EXPECT_EQ(FieldNames(derived), (Names{"health", "speed", "waves", "label", "radius"}));
  EXPECT_EQ(FieldNames(plain), (Names{"health", "speed", "waves"}));

  engine::FieldCollector record;
  Wave wave;
  wave.Fields(record);
  ASSERT_EQ(record.fields.size(), 2u);
  EXPECT_EQ(record.fields[0].first, "count");
  EXPECT_EQ(*std::get<int32_t*>(record.fields[0].second.target), 3);
}

TEST(Declarations, FieldsReachTheMembersTheyName) {
  Derived derived;
  engine::FieldCollector collected;
  derived.Fields(collected);
  *std::get<float*>(collected.fields[1].second.target) = 9;    // speed_
  *std::get<float*>(collected.fields[4].second.target) = 4;    // shape_.radius
  *std::get<int32_t*>(collected.fields[0].second.target) = 5;  // health
  EXPECT_EQ(derived.Health(), 5);
  // Collecting again shows that the writes reached the object and not just values held by the
  // first collector.
  engine::FieldCollector again;
  derived.Fields(again);
  EXPECT_EQ(*std::get<float*>(again.fields[1].second.target), 9);
  EXPECT_EQ(*std::get<float*>(again.fields[4].second.target), 4);
}

TEST(Declarations, MethodTablesHoldTheirOwnOperationsAndFindTheBasesByName) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(MethodNames(Walker::StaticType()), (Names{"Heal/1", "Health/0"}));
  // Heal is listed once although both classes declare it; the derived entry stands in for the
  // base's.
  EXPECT_EQ(MethodNames(Derived::StaticType()), (Names{"Heal/1", "Health/0", "Label/0"}));
  EXPECT_EQ(MethodNames(Plain::StaticType()), (Names{"Heal/1", "Health/0"}));

  engine::Engine engine;
  Derived& derived = engine.CreateObject("d").AddComponent<Derived>();
  const engine::Value amount(int32_t{10});
  derived.CallMethod("Heal", std::span(&amount, 1));  // the derived class's own Heal
  EXPECT_EQ(derived.health, 120);
  // Health is declared in Walker alone, so this call by name has to find a base class method.
  EXPECT_EQ(std::get<int32_t>(derived.CallMethod("Health")), 120);
}

}  // namespace
