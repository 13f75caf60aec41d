// The console language. Each input is a script, run line by line against a fresh engine with the
// console tests' tiny game (tests/app/console_game.*). Lines that only make the game run longer
// (frames, advance, repeat) are left out, so each input takes milliseconds; everything else a
// script can say is read and run.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/console/console.h"
#include "app/console/script_text.h"
#include "tests/app/console_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine engine;
  consoletest::SetUpGame(engine);
  std::ostringstream out;
  console::Console console(engine, out, consoletest::GameOptions(engine));
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  int lines = 0;
  for (std::string line; std::getline(script, line) && lines < 200; ++lines) {
    std::string first;
    try {
      const auto words = console::Tokenize(line);
      if (!words.empty()) first = words[0].text;
    } catch (const console::ScriptError&) {
    }
    if (first == "frames" || first == "advance" || first == "repeat") continue;
    if (console.Execute(line) == console::LineResult::Quit) break;
  }
  return 0;
}
