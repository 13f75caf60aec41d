// silverback: the game. The desktop window, headless runs and the console.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/autoplay/run.h"
#include "app/console/ad_settings.h"
#include "app/console/analytics_events.h"
#include "app/console/console.h"
#include "app/console_bindings.h"
#include "bake_nav.h"
#include "engine/core/engine.h"
#include "engine/settings/data_dir.h"
#include "engine/settings/settings_store.h"
#include "game/boot.h"
#include "render/desktop/desktop_game.h"

#ifndef SB_VERSION
// Used when the build does not define a version; --version prints it and the window receives it.
#define SB_VERSION "0.0.0"
#endif
#ifndef SB_ASSETS_DIR
// The default for --assets. Being relative, it is looked up from the working directory.
#define SB_ASSETS_DIR "assets"
#endif
#ifndef SB_SOUNDS_DIR
// No command-line option replaces this folder; RunWindowed passes it on as it is.
#define SB_SOUNDS_DIR "sounds"
#endif

namespace {

// Shared by the drive, console and window runs, so the same --data-dir leads all three to the same
// settings store. They differ only in echoLog: on for drive, off for the console, and set by
// --log-stderr for the window.
engine::EngineOptions MakeOptions(const std::filesystem::path& dataDir, bool echoLog) {
  engine::EngineOptions options;
  options.dataDirectory = engine::DataDirectory("silverback", dataDir);
  options.echoLog = echoLog;
  return options;
}

// Takes the options by value because ReadLevelRange writes the range into options.plan. An empty
// levels text skips that call and leaves the plan as it was. Mistakes on the command line return
// 2, like those main finds itself.
int RunHeadless(autoplay::RunOptions options, bool autoplay, const std::string& levels) {
  if (!levels.empty() && !autoplay::ReadLevelRange(levels, options.plan)) {
    std::cerr << "silverback: --levels takes A-B or A, levels from 1 (as the game shows them), "
                 "not '"
              << levels << "'\n";
    return 2;
  }
  // A recording wins when both --replay and --autoplay are given. The level range was checked
  // before this, so a malformed --levels ends a replay too.
  if (!options.replayFile.empty()) return autoplay::RunReplay(options, std::cout, std::cerr);
  if (autoplay) return autoplay::RunAutoplay(options, std::cout, std::cerr);
  std::cerr << "silverback: a headless run needs a player: --autoplay, --replay FILE, or the "
               "console (silverback console)\n";
  return 2;
}

// The build list NAME.json of the assets folder: "build" is the game's, "drive" the arcade
// driving mode's.
std::filesystem::path BuildListFile(const std::string& name) {
  // Gives a bare file name, without the folder. Callers put the assets folder in front to test
  // that the file exists, but hand BootGame and the window options the bare name beside the
  // folder.
  return name + ".json";
}

// The arcade driving mode from its menu (build index 0), headless for that much game time.
int RunDrive(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
             double seconds) {
  // Tested before an engine is made, so a missing list gets its own message and not the general
  // one for unreadable files.
  if (!std::filesystem::is_regular_file(assets / BuildListFile("drive"))) {
    std::cerr << "silverback: no build list 'drive' (drive.json) in " << assets.string() << "\n";
    return 2;
  }
  engine::Engine engine(MakeOptions(dataDir, true));
  try {
    silverback::BootGame(engine, assets, BuildListFile("drive"));
  } catch (const std::exception& ex) {
    std::cerr << "silverback: the game's files could not be read: " << ex.what() << "\n";
    return 2;
  }
  // Scene 0 is loaded next, so the list must hold at least one.
  if (engine.scenes().sceneCountInBuildSettings() == 0) {
    std::cerr << "silverback: the build list drive.json lists no scene\n";
    return 2;
  }
  // One frame runs after the load even with --seconds 0. The time then passes in slices of at most
  // a second, so 2.5 becomes 1, 1 and 0.5, and a failed load is noticed between slices without
  // playing the rest.
  engine.scenes().LoadScene(0);
  engine.Frame();
  // A scene of the driving mode that does not load ends the run (its error is in the log too).
  for (double left = seconds; left > 0 && engine.scenes().failedLoads() == 0; left -= 1)
    engine.AdvanceSeconds(std::min(left, 1.0));
  // Asked again after the loop, which also catches a failure in the last slice, or in the first
  // frame when there was no time to play.
  if (engine.scenes().failedLoads() > 0) {
    std::cerr << "silverback: " << engine.scenes().lastLoadFailure() << "\n";
    return 2;
  }
  return 0;
}

// Boots the game, runs a script or standard input through the console, then saves the settings.
// Returns 2 when the run cannot start, 3 when the settings cannot be saved, and otherwise the
// console's own code.
int RunConsoleCommand(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
                      const std::string& build, const std::filesystem::path& script, bool strict,
                      bool echo, const std::filesystem::path& adSettings) {
  if (!std::filesystem::is_regular_file(assets / BuildListFile(build))) {
    std::cerr << "silverback: no build list '" << build << "' (" << BuildListFile(build).string()
              << ") in " << assets.string() << "\n";
    return 2;
  }
  engine::Engine engine(MakeOptions(dataDir, false));
  try {
    // The console's clock steps fixed frames; the ad networks keep to it.
    silverback::BootGame(engine, assets, BuildListFile(build), {adSettings, true});
  } catch (const std::exception& ex) {
    std::cerr << "silverback: the game's files could not be read: " << ex.what() << "\n";
    return 2;
  }
  // The hooks are made from this engine, so they are built after it and must not be used once it
  // is gone. Both are local here, and the console run ends before either is destroyed.
  console::ConsoleOptions options;
  options.strict = strict;
  options.echo = echo;
  options.drainEvents = console::AnalyticsEvents(engine);
  options.useAdSettings = console::AdSettingsChooser(engine);
  BindGameToConsole(options);
  // Without --script the commands come from standard input.
  const int code = script.empty() ? console::RunConsole(engine, std::cin, std::cout, options)
                                  : console::RunConsole(engine, script, std::cout, options);
  // The run's settings reach the disk here; when they cannot, they are gone, and the run says so.
  if (!engine.prefs().SaveBeforeClosing()) {
    std::cerr << "silverback: " << engine.prefs().failure() << "\n";
    // Replaces the console's code, so a script that failed and whose settings were also lost ends
    // with 3.
    return 3;
  }
  return code;
}

// The inspector's command line speaks the console's language, through a console of its own that
// lives as long as the window's engine. What it runs is also written to standard output.
render::InspectorHooks InspectorConsole(engine::Engine& engine) {
  // The console keeps writing to out, so out is declared first: members are destroyed in reverse
  // order, and the stream outlives the console that uses it.
  struct Line {
    std::ostringstream out;
    std::unique_ptr<console::Console> console;
  };
  // Shared, because the hook outlives this function and std::function needs something it can copy.
  // Each copy of the hook then uses the same console, so its state carries over from one command
  // to the next.
  auto line = std::make_shared<Line>();
  console::ConsoleOptions options;
  options.drainEvents = console::AnalyticsEvents(engine);
  options.useAdSettings = console::AdSettingsChooser(engine);
  BindGameToConsole(options);
  line->console = std::make_unique<console::Console>(engine, line->out, std::move(options));
  render::InspectorHooks hooks;
  hooks.runCommand = [line](std::string_view command) {
    // Empties the stream first, so the text returned below is the output of this command alone.
    line->out.str("");
    line->console->Execute(command);
    return line->out.str();
  };
  // Flushed at once, so the text also shows promptly when standard output is a pipe.
  hooks.transcript = [](std::string_view text) { std::cout << text << std::flush; };
  return hooks;
}

// The window's command-line choices. main binds its options straight to these fields, so the
// initial values here are the defaults when an option is not given.
struct WindowRun {
  std::filesystem::path script;
  std::filesystem::path screenshot;
  std::filesystem::path layoutReport;
  std::filesystem::path log;  // default: silverback.log beside the settings store
  std::string size = "1280x720";
  // main refuses a screenshot or a layout report while this is 0.
  double after = 0;
  bool fps = false;
  bool logToStderr = false;
};

// "1280x720" -> 1280, 720; false for anything else.
bool ReadWindowSize(const std::string& text, int& width, int& height) {
  // The fourth conversion is there to fail. "1280x720" fills three and passes; "1280x720p" fills
  // all four and is refused, and "1280" fills only one. The character between the numbers must be
  // a small x. Both outputs may have been written even when the result is false.
  char x = 0, rest = 0;
  return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 && x == 'x' &&
         width >= 320 && height >= 240 && width <= 16384 && height <= 16384;
}

int RunWindowed(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
                const std::string& build, const WindowRun& run) {
  render::DesktopOptions options;
  // Comes first, so a bad size ends the run before anything else is set up.
  if (!ReadWindowSize(run.size, options.width, options.height)) {
    std::cerr << "silverback: --size takes WIDTHxHEIGHT in pixels (320x240 or more), not '"
              << run.size << "'\n";
    return 2;
  }
  options.buildList = BuildListFile(build);
  // The game's log goes to a file beside the settings store, not to the terminal.
  options.engine = MakeOptions(dataDir, run.logToStderr);
  // Depends on options.engine, so it must stay below the line that fills it. A path from --log
  // wins; otherwise the log goes into the data directory, and with no such directory the path
  // stays empty.
  options.logFile = !run.log.empty() ? run.log
                    : options.engine.dataDirectory.empty()
                        ? std::filesystem::path()
                        : options.engine.dataDirectory / "silverback.log";
  options.layoutReport = run.layoutReport;
  options.assets = assets;
  options.sounds = SB_SOUNDS_DIR;
  options.after = run.after;
  options.screenshot = run.screenshot;
  options.reportFrameRate = run.fps;
  options.version = SB_VERSION;
  // Only the function is handed over; it is called later with the window's engine, which does not
  // exist yet.
  options.inspector = InspectorConsole;
  // The hook holds run by reference. That holds because main owns run and the hook is passed to
  // RunDesktopGame within this call. Scripts are strict here whatever the user gave, as --strict
  // belongs to the console command.
  if (!run.script.empty())
    options.prepare = [&run](engine::Engine& engine) {
      console::ConsoleOptions console;
      console.strict = true;
      console.drainEvents = console::AnalyticsEvents(engine);
      console.useAdSettings = console::AdSettingsChooser(engine);
      BindGameToConsole(console);
      const int code = console::RunConsole(engine, run.script, std::cout, console);
      // What the script printed shows before the window plays, also through a pipe.
      std::cout << std::flush;
      return code;
    };
  return render::RunDesktopGame(options);
}

}  // namespace

// Declares the options, parses them, then picks one way to run. The options are bound to local
// variables by reference, so these must stay alive through the parse, and they hold just their
// defaults before it.
int main(int argc, char** argv) {
  CLI::App app{"Silverback: a giant gorilla loose in a city"};
  app.set_version_flag("--version", std::string("silverback ") + SB_VERSION);
  bool headless = false;
  double seconds = 10;
  // Bound three times, on the main command, console and drive, so the option fills this one
  // variable wherever it is written.
  std::filesystem::path dataDir;
  std::filesystem::path assets = SB_ASSETS_DIR;
  app.add_flag("--headless", headless, "run without a window");
  app.add_option("--data-dir", dataDir, "where the settings store lives");
  // Headless play (see docs/autoplay.md).
  bool autoplayFlag = false;
  // Kept as text; RunHeadless turns it into a range later, so its form is not checked in the
  // parse.
  std::string levels;
  autoplay::RunOptions play;
  app.add_flag("--autoplay", autoplayFlag,
               "the autoplay player plays the career levels from the splash (with --headless)");
  app.add_option("--levels", levels, "the career levels to play, A-B (default 1-11)");
  app.add_option("--record", play.recordFile, "write the run's inputs to FILE");
  app.add_option("--replay", play.replayFile, "play the inputs of a recording (with --headless)");
  // Stored with the headless options but meant for both kinds of run: main copies it to window.log
  // before opening the window.
  app.add_option("--log", play.logFile, "write the engine log to FILE");
  app.add_option("--time-limit", play.plan.levelTimeLimit,
                 "game time a level may take before the run gives up, in seconds (default 600)")
      ->check(CLI::Range(1.0, 86400.0));
  app.add_flag("--stats", play.stats, "wall time and memory after each level, on standard error");
  app.add_option("--difficulty", play.plan.difficultyFile,
                 "after the run, a table of each level's play time, health lost, kills and "
                 "pursuers, written to FILE");
  app.add_option("--assets", assets, "the game's assets folder")->check(CLI::ExistingDirectory);

  WindowRun window;
  app.add_option("--script", window.script,
                 "console commands to run before the window shows the game (see docs/console.md)")
      ->check(CLI::ExistingFile);
  app.add_option("--after", window.after, "seconds to run the window before it closes")
      ->check(CLI::Range(0.0, 86400.0));
  app.add_option("--screenshot", window.screenshot,
                 "write the window's last frame to this PNG file (with --after)");
  app.add_flag("--fps", window.fps, "print the frame rate when the window closes");
  app.add_option("--size", window.size, "the window's size in pixels, WIDTHxHEIGHT (1280x720)");
  app.add_option("--layout-report", window.layoutReport,
                 "write the last frame's widgets and ads to this JSON file (with --after)");
  app.add_flag("--log-stderr", window.logToStderr,
               "the window's game log on standard error too (it always goes to silverback.log "
               "beside the settings)");

  CLI::App* consoleCommand = app.add_subcommand(
      "console", "drive the game headless, one command a line (see docs/console.md)");
  std::filesystem::path script;
  bool strict = false;
  bool echo = false;
  std::filesystem::path adSettings;
  consoleCommand->add_option("--script", script, "the script to run (default: standard input)")
      ->check(CLI::ExistingFile);
  consoleCommand->add_option(
      "--ad-settings", adSettings,
      "how the simulated ad networks answer (default: the assets' ads/networks.json)");
  // Declared again because console, unlike drive, does not fall through to the main options.
  consoleCommand->add_option("--data-dir", dataDir, "where the settings store lives");
  consoleCommand->add_flag("--strict", strict, "stop at the first failed expectation or error");
  consoleCommand->add_flag("--echo", echo, "print each command before its output");
  // Chosen by --build for the console only. The window's list follows from whether drive was
  // given.
  std::string build = "build";
  consoleCommand->add_option("--build", build,
                             "the build list NAME.json of the assets folder: build (the game) or "
                             "drive (the arcade driving mode)");

  CLI::App* driveCommand = app.add_subcommand(
      "drive", "the arcade driving mode, from its menu (in the window unless --headless)");
  // The window's options and --headless are the game's own; they may follow "drive".
  driveCommand->fallthrough();
  // Counts for the headless drive alone; a window is timed by --after.
  driveCommand->add_option("--seconds", seconds, "game time to run, in seconds")
      ->check(CLI::Range(0.0, 86400.0));
  driveCommand->add_option("--data-dir", dataDir, "where the settings store lives");

  CLI::App* bakeCommand = app.add_subcommand(
      "bake-nav", "bake a scene's navigation mesh into the file beside its scene file");
  std::string bakeScene;
  bool bakeCheck = false;
  bakeCommand->add_option("SCENE", bakeScene, "the scene, by its name in the build list")
      ->required();
  bakeCommand->add_flag("--check", bakeCheck, "write nothing; exit 1 if the file is not current");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; every other mistake on the command line is exit 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  // The order decides: console runs the same with or without --headless, while drive without it
  // passes this block and ends in RunWindowed with its own build list.
  if (consoleCommand->parsed())
    return RunConsoleCommand(dataDir, assets, build, script, strict, echo, adSettings);
  if (driveCommand->parsed() && headless) return RunDrive(dataDir, assets, seconds);
  if (bakeCommand->parsed()) return RunBakeNav(assets, bakeScene, bakeCheck, std::cout, std::cerr);
  if (headless) {
    // Copied after the parse, since only then do both variables hold what the user gave.
    play.dataDir = dataDir;
    play.assets = assets;
    return RunHeadless(play, autoplayFlag, levels);
  }
  // Both files describe the last frame, so the window needs a set time to close. Headless runs
  // have returned by now and are not held to this.
  if ((!window.screenshot.empty() || !window.layoutReport.empty()) && window.after <= 0) {
    std::cerr << "silverback: --screenshot and --layout-report need --after SECONDS\n";
    return 2;
  }
  window.log = play.logFile;
  return RunWindowed(dataDir, assets, driveCommand->parsed() ? "drive" : "build", window);
}
