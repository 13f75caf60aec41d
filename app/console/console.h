#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/enum_names.h"
#include "engine/core/engine.h"

namespace console {

struct ConsoleOptions {
  // Stop at the first failed expectation or script error.
  bool strict = false;
  // Print each command ("> frames 10") before what it prints.
  bool echo = false;
  // Hands over the analytics events sent since it was last called; empty: there are none.
  std::function<std::vector<std::string>()> drainEvents;
  // Enumerations scripts may name where no field names their members (operation arguments).
  // Class-wide fields and operations need no list: the classes' type information has them.
  EnumRegistry enums;
  // Gives the ad networks the simulation settings of a file (`adsettings`); throws
  // std::runtime_error naming what is wrong. Empty: the command is refused.
  std::function<void(const std::filesystem::path&)> useAdSettings;
  // The folder relative file names of a script start from; RunConsole on a file sets its own.
  std::filesystem::path scriptDirectory;
};

enum class LineResult { Ok, Failed, Error, Quit };

class Session;

// Drives an engine one script line at a time: commands, expectations and the REF language (see
// docs/console.md). Everything it prints goes to `out`.
class Console {
 public:
  Console(engine::Engine& engine, std::ostream& out, ConsoleOptions options = {});
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Runs one line; `lineNumber` names it in messages (0: one more than the last line run).
  LineResult Execute(std::string_view line, int lineNumber = 0);

  int expectationsMet() const;
  int expectationsFailed() const;
  int errors() const;
  // 2 after any script error, else 1 after any failed expectation, else 0.
  int exitCode() const;
  // The closing line of a run: how many expectations were met, failed, and how many errors.
  std::string Summary() const;

 private:
  std::unique_ptr<Session> session_;
  int autoLine_ = 0;
};

// Runs a whole script and prints its summary; returns the exit code (0 ok, 1 failed expectations,
// 2 script errors). With options.strict it stops at the first failure or error.
int RunConsole(engine::Engine& engine, std::istream& script, std::ostream& out,
               const ConsoleOptions& options);
// The same from a file; a file that cannot be read is a script error.
int RunConsole(engine::Engine& engine, const std::filesystem::path& script, std::ostream& out,
               const ConsoleOptions& options);

}  // namespace console
