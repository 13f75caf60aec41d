#pragma once

// A tiny game for the console's tests: a scoreboard with a text, a win panel and targets,
// buildings that take trigger hits and contacts, and a walker that follows input.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/console/console.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace consoletest {

enum class Mood { Calm, Angry, Smash };

struct Stats {
  SB_RECORD();

  SB_FIELD(int32_t, totalCount) = 0;
  SB_FIELD(std::string, label);
  SB_FIELD(std::vector<int32_t>, scores);
};

class Scoreboard : public engine::Behaviour {
  SB_COMPONENT(Scoreboard, engine::Behaviour)
 public:
  SB_CLASS_FIELD(engine::Ref<Scoreboard>, instance);
  // Kills of every board, all visits long.
  SB_CLASS_FIELD(int32_t, allKills) = 0;
  // Callbacks waiting for the next level; scripts see how many.
  SB_CLASS_FIELD(std::vector<std::function<void()>>, waiting);

  SB_FIELD(int32_t, _kills) = 0;
  SB_FIELD(int32_t, _totalKill) = 3;
  SB_FIELD(engine::Ref<engine::Text>, killingText);
  SB_FIELD(engine::Ref<engine::GameObject>, winPanel);
  SB_FIELD(Mood, mood) = Mood::Calm;
  SB_FIELD(Stats, stats);
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, targets);
  SB_FIELD(engine::Vector3, spawn);
  SB_FIELD(float, volume) = 1;
  // Analytics events sent and not yet handed to the console.
  std::vector<std::string> sent;

  void Awake() override { instance() = this; }
  void Start() override;

  SB_METHOD(void, EnemyKill)();
  SB_METHOD(int32_t, Add)(int32_t a, int32_t b) { return a + b; }
  SB_METHOD(std::string, Greet)(std::string who) { return "hello " + who; }
  SB_METHOD(void, SetMood)(Mood m) { mood = m; }
  SB_METHOD(void, Pause)();
  SB_METHOD(void, SetVolume)(float v);
  SB_METHOD(void, NextLevel)();
  SB_METHOD(engine::Ref<engine::GameObject>, Panel)() { return winPanel; }
  SB_METHOD(void, Explode)();
  SB_CLASS_METHOD(void, AddKills)(engine::Engine& engine, int32_t kills) {
    allKills(engine) += kills;
  }
  SB_CLASS_METHOD(int32_t, Doubled)(int32_t value) { return 2 * value; }
};

class Building : public engine::Behaviour {
  SB_COMPONENT(Building, engine::Behaviour)
 public:
  SB_FIELD(int32_t, health) = 100;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// Moves right with the "Horizontal" axis at 6 units a second and reports keys and touches.
class Walker : public engine::Behaviour {
  SB_COMPONENT(Walker, engine::Behaviour)
 public:
  void Update() override;
};

// Only ever on an inactive object in the test scene.
class Blinker : public engine::Behaviour {
  SB_COMPONENT(Blinker, engine::Behaviour)
};

// The test data: scenes, build list and scripts.
std::filesystem::path DataDir();

// Registers the engine's and the tiny game's classes, the clip the scenes use and the build list.
void SetUpGame(engine::Engine& engine);
// Class-wide fields, enumerations and the analytics hook, as the game's main would wire them.
console::ConsoleOptions GameOptions(engine::Engine& engine);

}  // namespace consoletest

template <>
struct engine::EnumNames<consoletest::Mood> {
  static constexpr std::array<EnumName, 3> value{{{"Calm", 0}, {"Angry", 1}, {"Smash", 2}}};
};
