#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/scenefile/scene_files.h"

namespace scenefiletest {

enum class Mood { Calm, Angry };

}  // namespace scenefiletest

template <>
struct engine::EnumNames<scenefiletest::Mood> {
  static constexpr std::array<engine::EnumName, 2> value{{{"Calm", 0}, {"Angry", 1}}};
};

namespace scenefiletest {

struct Wave {
  int32_t count = 0;
  float delay = 0;
  std::vector<engine::Vector3> points;
  void Fields(engine::FieldVisitor& v) {
    v("count", count);
    v("delay", delay);
    v("points", points);
  }
};

// An asset class declared in the manifest.
class TestMaterial final : public engine::Object {
 public:
  static constexpr const char* kTypeName = "TestMaterial";
  engine::Color color;
  float shine = 0;
  engine::Ref<TestMaterial> fallback;
  void Fields(engine::FieldVisitor& v) {
    v("color", color);
    v("shine", shine);
    v("fallback", fallback);
  }
};

// Receives wired calls.
class Counter : public engine::Behaviour {
  SB_COMPONENT(Counter, engine::Behaviour)
 public:
  std::vector<std::string> calls;
  void Click() { calls.push_back("Click"); }
  void Add(int32_t n) { calls.push_back("Add " + std::to_string(n)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  void Scale(float f) { calls.push_back("Scale " + std::to_string(f).substr(0, 3)); }
  void Pick(Mood m) { calls.push_back("Pick " + std::to_string(static_cast<int>(m))); }
  void Two(int32_t, int32_t) {}
};

// One field of every kind.
class Everything : public engine::Behaviour {
  SB_COMPONENT(Everything, engine::Behaviour)
 public:
  bool flag = false;
  int32_t count = 0;
  float speed = 0;
  std::string label;
  engine::Vector2 size;
  engine::Vector3 offset;
  engine::Quaternion turn;
  engine::Color tint;
  Mood mood = Mood::Calm;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> marker;
  engine::Ref<Counter> counter;
  engine::Ref<TestMaterial> material;
  engine::Ref<engine::GameObject> effect;
  std::vector<int32_t> scores;
  std::vector<engine::Ref<engine::Transform>> points;
  Wave wave;
  std::vector<Wave> waves;
  engine::Event onClick;

  bool awakeSawTarget = false;
  int32_t effectCountAtAwake = -1;  // the count of the template in `effect`, as Awake saw it
  int updates = 0;
  void Awake() override {
    awakeSawTarget = static_cast<bool>(target);
    if (Everything* e = effect ? effect->GetComponent<Everything>() : nullptr)
      effectCountAtAwake = e->count;
  }
  void Update() override { ++updates; }

  void Fields(engine::FieldVisitor& v) override {
    v("flag", flag);
    v("count", count);
    v("speed", speed);
    v("label", label);
    v("size", size);
    v("offset", offset);
    v("turn", turn);
    v("tint", tint);
    v("mood", mood);
    v("target", target);
    v("marker", marker);
    v("counter", counter);
    v("material", material);
    v("effect", effect);
    v("scores", scores);
    v("points", points);
    v("wave", wave);
    v("waves", waves);
    v("onClick", onClick);
  }
};

// Holds references inside its own prefab.
class Holder : public engine::Component {
  SB_COMPONENT(Holder, engine::Component)
 public:
  engine::Ref<engine::Transform> lid;
  engine::Ref<engine::GameObject> box;
  void Fields(engine::FieldVisitor& v) override {
    v("lid", lid);
    v("box", box);
  }
};

void RegisterTestTypes(engine::Engine& engine);

}  // namespace scenefiletest
