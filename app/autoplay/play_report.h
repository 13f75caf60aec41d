#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/vehicles/police/police_car_controller.h"

namespace autoplay {

// How one visit of a career level ended, as its end panel showed it, and what it cost.
struct LevelResult {
  int level = 0;  // as the HUD shows it: 1 is the first
  bool complete = false;
  double seconds = 0;  // game time from the gameplay scene's arrival to the end panel
  int kills = 0;
  int coins = 0;    // paid at the end of the visit
  int balance = 0;  // the coin balance then
  int attempt = 1;  // 1 for the first visit of the level in a row, 2 after one loss, ...

  // What the visit was like, seen in the city.
  double playSeconds = 0;  // game time from the start of play (PLAY) to the end panel
  float healthLost = 0;    // every drop of the gorilla's health added up (healing not counted)
  int stations = 0;        // the level's marked stations down at the end
  int policeCars = 0;      // police cars and helicopters wrecked
  int helicopters = 0;
  int pursuers = 0;  // police cars and helicopters that came
};

// Watches the run after each frame and writes a line when an end panel shows:
//   level 1: complete in 41.3 s, kills 3, coins 500
// (", on try 2" after a level lost first). The line comes from the screen alone, so a run and
// its replay write the same lines; the figures of the difficulty table come from the city (the
// gorilla's health, the level's stations, the police about).
class PlayReport {
 public:
  explicit PlayReport(std::ostream& out) : out_(out) {}

  void Observe(engine::Engine& engine);
  const std::vector<LevelResult>& results() const { return results_; }
  // The line after the run: how many levels were complete, the game time, kills and coins.
  void Summary(engine::Engine& engine, const char* who) const;
  // A table of the levels completed, a row each with the figures of all its visits together.
  void WriteDifficulty(std::ostream& out) const;

 private:
  struct Pursuer {
    engine::Ref<silverback::PoliceCarController> controller;
    bool heli = false;
    bool wrecked = false;
  };
  void WatchCity(engine::Engine& engine);

  std::ostream& out_;
  std::vector<LevelResult> results_;
  engine::Ref<engine::GameObject> visit_;  // the gameplay root of the visit being watched
  double visitStart_ = 0;
  double playStart_ = -1;
  bool ended_ = false;
  float health_ = -1;
  float healthLost_ = 0;
  std::vector<Pursuer> pursuers_;
  double policeSeenAt_ = -1;
};

std::ostream& operator<<(std::ostream& out, const LevelResult& result);

}  // namespace autoplay
