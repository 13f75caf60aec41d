#pragma once

#include <filesystem>
#include <string>

#include "app/autoplay/input_channel.h"
#include "app/autoplay/level_pilot.h"
#include "app/autoplay/play_report.h"
#include "engine/core/engine.h"

namespace autoplay {

struct AutoplayPlan {
  // The career levels to play, as the menu shows them (1 to 11), in turn.
  int firstLevel = 1;
  int lastLevel = 11;
  // Game time a level may take, from choosing it in the menu to its level-complete panel,
  // however many tries that takes.
  double levelTimeLimit = 600;
  // Where the difficulty table of the levels played goes at the end (Markdown); none when empty.
  std::filesystem::path difficultyFile;
};

// Reads "A-B" or "A" (levels from 1, A at most B) into the plan; false for anything else.
bool ReadLevelRange(const std::string& text, AutoplayPlan& plan);

// The autoplay player: from the splash through the menu's panels into each level of the plan,
// plays it (LevelPilot), and back to the menu from its level-complete panel; a lost level is
// tried again from the game-over panel while the level's time lasts. Each frame it looks at the
// screen and gives its inputs through the channel; it never calls into the game.
class Autoplayer {
 public:
  Autoplayer(engine::Engine& engine, InputChannel& input, const PlayReport& report,
             AutoplayPlan plan);

  // The frame's inputs, before the frame runs.
  void Step();
  bool done() const { return done_; }
  // Why the run stopped short; empty when it played the whole plan.
  const std::string& failure() const { return failure_; }

 private:
  void InMenu();
  void InGamePlay();
  void Press(std::string_view path);
  void Fail(std::string why);
  void Finish();
  void WriteDifficulty();

  engine::Engine& engine_;
  InputChannel& input_;
  const PlayReport& report_;
  AutoplayPlan plan_;
  LevelPilot pilot_;
  int level_;               // the level being played or to be chosen next
  double levelStart_ = -1;  // game time when the level was chosen; -1 before
  size_t resultsSeen_ = 0;
  engine::Ref<engine::GameObject> sceneMark_;  // the first root of the scene on screen
  double sceneSince_ = 0;
  bool planDone_ = false;
  bool done_ = false;
  std::string failure_;
};

}  // namespace autoplay
