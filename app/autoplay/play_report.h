#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace autoplay {

// How one visit of a career level ended, as its end panel showed it.
struct LevelResult {
  int level = 0;  // as the HUD shows it: 1 is the first
  bool complete = false;
  double seconds = 0;  // game time from the gameplay scene's arrival to the end panel
  int kills = 0;
  int coins = 0;    // paid at the end of the visit
  int balance = 0;  // the coin balance then
};

// Watches the run after each frame and writes a line when an end panel shows:
//   level 1: complete in 41.3 s, kills 3, coins 500
// It only reads the screen, so a run and its replay write the same lines.
class PlayReport {
 public:
  explicit PlayReport(std::ostream& out) : out_(out) {}

  void Observe(engine::Engine& engine);
  const std::vector<LevelResult>& results() const { return results_; }
  // The line after the run: how many levels were complete, the game time, kills and coins.
  void Summary(engine::Engine& engine, const char* who) const;

 private:
  std::ostream& out_;
  std::vector<LevelResult> results_;
  engine::Ref<engine::GameObject> visit_;  // the gameplay root of the visit being watched
  double visitStart_ = 0;
  bool ended_ = false;
};

std::ostream& operator<<(std::ostream& out, const LevelResult& result);

}  // namespace autoplay
