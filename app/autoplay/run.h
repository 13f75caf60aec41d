#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "app/autoplay/autoplayer.h"

namespace autoplay {

// How a run is going, after a level or at its end.
struct RunFigures {
  double gameSeconds = 0;  // game time so far (real time of the game's clock)
  double wallSeconds = 0;  // wall time since the game booted
  double residentMegabytes = 0;
  double peakMegabytes = 0;  // the process's resident memory at its peak so far
};

struct RunOptions {
  std::filesystem::path dataDir;  // the settings store's folder; empty: the default one
  std::filesystem::path assets;   // the game's assets folder
  AutoplayPlan plan;
  std::filesystem::path recordFile;  // write the run's inputs here
  std::filesystem::path replayFile;  // play these inputs instead of the autoplay player
  std::filesystem::path logFile;     // write every engine log line here
  bool stats = false;                // wall time and memory after each level, on `err`
  // Called with the figures after each end panel ("level N") and at the end ("run").
  std::function<void(const std::string& what, const RunFigures&)> figures;
};

// Exit codes of both runs.
inline constexpr int kPlayedThrough = 0;
inline constexpr int kNotFinished = 1;  // a level could not be finished
inline constexpr int kCannotStart = 2;  // the game's files, a recording or an output file
inline constexpr int kStoreLost = 3;    // the settings store could not be saved at the end

// The game from its splash, headless, played by the autoplay player through the levels of the
// plan: a line per level on `out` and a summary. Fixed-time frames, the ad networks on the
// engine's clock: the same store and options give the same run.
int RunAutoplay(const RunOptions& options, std::ostream& out, std::ostream& err);

// The same, with the inputs of a recording given at their frames instead of the player's: from
// the same settings store as the recorded run it writes the same lines and engine log and leaves
// the same store.
int RunReplay(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace autoplay
