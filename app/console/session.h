#pragma once

// The console's state and commands, shared by the files that implement them.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/console.h"
#include "app/console/place.h"
#include "app/console/reading.h"
#include "app/console/ref_resolver.h"
#include "app/console/script_text.h"
#include "engine/core/engine.h"

namespace console {

class Session {
 public:
  using Args = std::vector<Token>;
  // The text pointers own nothing, so each must point at storage that lasts as long as the table,
  // as a string literal does. run needs a session to act on, as in (this->*command.run)(args).
  struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    const char* example;
    void (Session::*run)(const Args& args);
  };

  Session(engine::Engine& engine, std::ostream& out, ConsoleOptions options)
      : engine_(engine), out_(out), options_(std::move(options)) {}

  LineResult Execute(std::string_view line, int lineNumber);

  int met = 0;
  int failed = 0;
  int errors = 0;

 private:
  static const std::vector<Command>& Commands();
  LineResult RunLine(std::string_view text);
  LineResult Repeat(std::string_view rest);
  std::string Substitute(std::string_view text) const;

  // Looks-ups, all throwing ScriptError with a message naming what is wrong.
  Resolver resolver() const { return Resolver(engine_, result_); }
  Place Resolve(const Token& ref) const;
  engine::GameObject& ResolveObject(const Token& ref) const;
  static void Arity(const Args& args, size_t min, size_t max, const char* usage);

  // Values written by scripts.
  void Assign(const Place& place, const Token& value) const;
  // `target`, when there is one, is the component whose enum fields name the members first.
  engine::Value Argument(const Token& token, const std::string& kind, engine::Component* target,
                         const std::string& what) const;
  std::optional<int32_t> EnumMember(std::string_view name, engine::Component* target) const;
  // Checks the arguments of a call of `method` (named `name` in messages), converts them, runs
  // `invoke` with them and shows what it returned. Defined beside its two callers.
  template <class Operation, class Invoke>
  void CallOperation(const Args& args, const std::string& name, const Operation& method,
                     engine::Component* target, Invoke invoke);
  // `call Class.Operation` for a class-wide operation; false when Class has none of that name.
  bool CallClassWide(const Args& args, const std::string& className, const std::string& operation);

  // Expectations.
  void Report(bool met, const std::string& found);
  void ExpectValue(const Args& args);
  void ExpectLog(const Args& args);
  void ExpectEvents(const Args& args);
  void ExpectPref(const Args& args);
  bool Compare(const Reading& found, const std::string& op, const Token& expected,
               std::string& shown) const;

  // Being const, this cannot move logSeen_ itself. A non-const member has to do that, so moving it
  // is a separate step from reading the lines.
  std::vector<std::string> NewLogLines() const;
  void DrainEvents();
  std::optional<engine::Value> ReadPref(std::string_view key) const;

  // Commands.
  void Load(const Args& args);
  void Frames(const Args& args);
  void Advance(const Args& args);
  void TimeScale(const Args& args);
  void AdSettings(const Args& args);
  void Call(const Args& args);
  void Press(const Args& args);
  void Slide(const Args& args);
  void Set(const Args& args);
  void Move(const Args& args);
  void Trigger(const Args& args);
  void Contact(const Args& args);
  void Key(const Args& args);
  void TouchCommand(const Args& args);
  void Axis(const Args& args);
  void Get(const Args& args);
  void Fields(const Args& args);
  void Methods(const Args& args);
  void List(const Args& args);
  void Pref(const Args& args);
  void Log(const Args& args);
  void Events(const Args& args);
  void Expect(const Args& args);
  void Echo(const Args& args);
  void Help(const Args& args);
  void Quit(const Args& args);
  void RepeatUsage(const Args& args);

  engine::Engine& engine_;
  std::ostream& out_;
  ConsoleOptions options_;
  // resolver() passes this on at each call, so a resolver is built with the value held at that
  // moment.
  engine::Value result_;
  size_t logSeen_ = 0;
  std::vector<std::string> events_;
  int lineNumber_ = 0;
  std::string line_;
  bool lineFailed_ = false;
  bool quit_ = false;
};

}  // namespace console
