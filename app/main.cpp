// silverback: the game. Headless runs, the console, and (later) the desktop window.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/settings/data_dir.h"
#include "headless_demo.h"

#ifndef SB_VERSION
#define SB_VERSION "0.0.0"
#endif

namespace {

int RunHeadless(const std::filesystem::path& dataDir, double seconds) {
  engine::EngineOptions options;
  options.dataDirectory = engine::DataDirectory("silverback", dataDir);
  options.echoLog = true;
  engine::Engine engine(options);
  AddHeadlessDemoScene(engine);
  engine.scenes().LoadScene("HeadlessDemo");
  engine.Frame();
  engine.AdvanceSeconds(seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Silverback: a giant gorilla loose in a city"};
  app.set_version_flag("--version", std::string("silverback ") + SB_VERSION);
  bool headless = false;
  double seconds = 10;
  std::filesystem::path dataDir;
  app.add_flag("--headless", headless, "run without a window");
  app.add_option("--seconds", seconds, "game time to run headless, in seconds")
      ->check(CLI::Range(0.0, 86400.0));
  app.add_option("--data-dir", dataDir, "where the settings store lives");
  CLI11_PARSE(app, argc, argv);

  if (headless) return RunHeadless(dataDir, seconds);
  std::cerr << "silverback: the desktop window is not part of this build yet; run with --headless\n";
  return 2;
}
