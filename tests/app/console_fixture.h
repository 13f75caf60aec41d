#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/console/console.h"
#include "console_game.h"

namespace consoletest {

// An engine with the tiny game's build list and a console over it; Run feeds it lines.
struct ConsoleFixture : ::testing::Test {
  engine::Engine engine;
  std::ostringstream out;
  std::unique_ptr<console::Console> console;

  ConsoleFixture() {
    SetUpGame(engine);
    console = std::make_unique<console::Console>(engine, out, GameOptions(engine));
  }

  // Runs the lines of `script` and returns what they printed.
  std::string Run(std::string_view script) {
    out.str("");
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line);)
      console->Execute(line);
    return out.str();
  }
};

}  // namespace consoletest
