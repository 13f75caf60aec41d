#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "render/inspector/inspector.h"

namespace render {

struct DesktopOptions {
  engine::EngineOptions engine;
  std::filesystem::path assets;
  // The build list of the assets folder to play: the game's, or the driving mode's.
  std::filesystem::path buildList = "build.json";
  // Where the game's sounds are (the folder tools/soundgen writes).
  std::filesystem::path sounds;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  // Seconds of real time to run before stopping; 0 runs until the window is closed.
  double after = 0;
  // Written, as PNG, from the last frame when the run stops after `after` seconds.
  std::filesystem::path screenshot;
  // Written, as JSON, with the widgets and ads of the last frame when the run stops after
  // `after` seconds (see LayoutReport).
  std::filesystem::path layoutReport;
  // The engine log's lines go to this file (appended); empty keeps them in memory only.
  std::filesystem::path logFile;
  // Prints the frames per second of the run when it ends.
  bool reportFrameRate = false;
  std::string version;
  // Runs once the game is booted, before the first frame is drawn (a console script, say); it
  // loads the scene to start from. A non-zero result ends the run with it. Without it the game
  // starts at the first scene of the build list.
  std::function<int(engine::Engine&)> prepare;
  // What the designers' inspector (opened with F1) reaches beyond the engine, made once the game
  // is booted. Without it the inspector has only its own words and no saving.
  std::function<InspectorHooks(engine::Engine&)> inspector;
};

// Opens the window and plays the game in it until the player closes it, the game quits or the
// `after` time is up. Returns the exit code; without a display it says so and returns 2; when the
// settings cannot be saved at the end, 3.
int RunDesktopGame(const DesktopOptions& options);

// What the game says when there is no display to open its window on.
std::string NoDisplayMessage(const std::string& why);

}  // namespace render
