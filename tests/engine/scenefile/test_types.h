#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/scenefile/scene_files.h"

namespace scenefiletest {

enum class Mood { Calm, Angry };

}  // namespace scenefiletest

// A template specialization must be declared in a namespace that encloses the template, so
// scenefiletest is closed here and reopened below. It comes before Everything, whose `mood` field
// uses the enum.
template <>
struct engine::EnumNames<scenefiletest::Mood> {
  // Each number must equal the value of its enumerator, so the two lists change together.
  static constexpr std::array<engine::EnumName, 2> value{{{"Calm", 0}, {"Angry", 1}}};
};

namespace scenefiletest {

struct Wave {
  SB_RECORD();

  SB_FIELD(int32_t, count) = 0;
  SB_FIELD(float, delay) = 0;
  SB_FIELD(std::vector<engine::Vector3>, points);
};

// An asset class declared in the manifest.
class TestMaterial final : public engine::Object {
  SB_RECORD();

 public:
  static constexpr const char* kTypeName = "TestMaterial";
  SB_FIELD(engine::Color, color);
  SB_FIELD(float, shine) = 0;
  SB_FIELD(engine::Ref<TestMaterial>, fallback);
};

// Receives wired calls.
class Counter : public engine::Behaviour {
  SB_COMPONENT(Counter, engine::Behaviour)
 public:
  std::vector<std::string> calls;
  SB_METHOD(void, Click)() { calls.push_back("Click"); }
  SB_METHOD(void, Add)(int32_t n) { calls.push_back("Add " + std::to_string(n)); }
  SB_METHOD(void, Say)(const std::string& s) { calls.push_back("Say " + s); }
  SB_METHOD(void, Scale)(float f) { calls.push_back("Scale " + std::to_string(f).substr(0, 3)); }
  SB_METHOD(void, Pick)(Mood m) { calls.push_back("Pick " + std::to_string(static_cast<int>(m))); }
  SB_METHOD(void, Two)(int32_t, int32_t) {}
  SB_METHOD(void, Hold)(engine::Ref<engine::Object> o) {
    calls.push_back(o ? "Hold" : "Hold none");
  }
};

// One field of every kind.
class Everything : public engine::Behaviour {
  SB_COMPONENT(Everything, engine::Behaviour)
 public:
  SB_FIELD(bool, flag) = false;
  SB_FIELD(int32_t, count) = 0;
  SB_FIELD(float, speed) = 0;
  SB_FIELD(std::string, label);
  SB_FIELD(engine::Vector2, size);
  SB_FIELD(engine::Vector3, offset);
  SB_FIELD(engine::Quaternion, turn);
  SB_FIELD(engine::Color, tint);
  SB_FIELD(Mood, mood) = Mood::Calm;
  SB_FIELD(engine::Ref<engine::GameObject>, target);
  SB_FIELD(engine::Ref<engine::Transform>, marker);
  SB_FIELD(engine::Ref<Counter>, counter);
  SB_FIELD(engine::Ref<TestMaterial>, material);
  SB_FIELD(engine::Ref<engine::GameObject>, effect);
  SB_FIELD(std::vector<int32_t>, scores);
  SB_FIELD(std::vector<engine::Ref<engine::Transform>>, points);
  SB_FIELD(Wave, wave);
  SB_FIELD(std::vector<Wave>, waves);
  SB_FIELD(engine::Event, onClick);

  bool awakeSawTarget = false;
  int32_t effectCountAtAwake = -1;  // the count of the template in `effect`, as Awake saw it
  int updates = 0;
  // Records what was already loaded at wake-up. An unset `effect`, or a template without an
  // Everything, leaves effectCountAtAwake at -1, which differs from the 0 of a template whose
  // count is still at its default.
  void Awake() override {
    awakeSawTarget = static_cast<bool>(target);
    if (Everything* e = effect ? effect->GetComponent<Everything>() : nullptr)
      effectCountAtAwake = e->count;
  }
  void Update() override { ++updates; }
};

// Puts its object somewhere when it starts, as a level puts its player at the spawn point.
class Placer : public engine::Behaviour {
  SB_COMPONENT(Placer, engine::Behaviour)
 public:
  SB_FIELD(engine::Vector3, startAt);
  void Start() override { transform().SetPosition(startAt); }
};

// Holds references inside its own prefab.
class Holder : public engine::Component {
  SB_COMPONENT(Holder, engine::Component)
 public:
  SB_FIELD(engine::Ref<engine::Transform>, lid);
  SB_FIELD(engine::Ref<engine::GameObject>, box);
};

void RegisterTestTypes(engine::Engine& engine);

// The folder of the test scenes, prefabs and assets.
std::filesystem::path DataDir();
// The test types registered and the test assets read from the folder `files` is on.
void UseTestFiles(engine::Engine& engine, engine::SceneFiles& files);
// The object at `path` in the active scene; throws when there is none.
engine::GameObject& FindActive(engine::Engine& engine, std::string_view path);

}  // namespace scenefiletest
