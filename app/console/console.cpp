/*
 * Runs a script through a Session line by line and turns its counters into a summary and an exit
 * code. RunConsole on a file opens it and hands over to RunConsole on a stream, which reads each
 * line with a length limit and passes it to Console::Execute. The counters live in the Session, so
 * the results can be asked for at any time between lines.
 */
#include "app/console/console.h"

#include <fstream>
#include <istream>

#include "app/console/session.h"

namespace console {

Console::Console(engine::Engine& engine, std::ostream& out, ConsoleOptions options)
    : session_(std::make_unique<Session>(engine, out, std::move(options))) {}

// Defined here because the header only declares Session, and unique_ptr needs the complete type to
// delete it.
Console::~Console() = default;

LineResult Console::Execute(std::string_view line, int lineNumber) {
  if (lineNumber <= 0) lineNumber = ++autoLine_;
  autoLine_ = lineNumber;
  return session_->Execute(line, lineNumber);
}

int Console::expectationsMet() const {
  return session_->met;
}
int Console::expectationsFailed() const {
  return session_->failed;
}
int Console::errors() const {
  return session_->errors;
}

int Console::exitCode() const {
  if (session_->errors > 0) return 2;
  if (session_->failed > 0) return 1;
  return 0;
}

// Errors outrank failures, as in exitCode. With 3 met, 1 failed and no errors it gives "FAILED: 3
// of 4 expectations met, 1 failed".
std::string Console::Summary() const {
  const int total = session_->met + session_->failed;
  std::string expectations = std::to_string(session_->met) + " of " + std::to_string(total) +
                             " expectation" + (total == 1 ? "" : "s") + " met";
  if (session_->errors > 0)
    return "ERRORS: " + std::to_string(session_->errors) + " script error" +
           (session_->errors == 1 ? "" : "s") + "; " + expectations;
  if (session_->failed > 0)
    return "FAILED: " + expectations + ", " + std::to_string(session_->failed) + " failed";
  return "ok: " + expectations;
}

namespace {

// No line a person writes comes near this; a file without line ends (a device, a binary file)
// would otherwise be read whole into one line.
constexpr size_t kMaxScriptLineBytes = size_t{64} << 10;

enum class ScriptLine { Read, End, TooLong };

// Reads the stream buffer directly, so the limit applies while the line grows. A blank line is
// Read with empty text; End comes only when the input stops with nothing collected, so a last line
// without a line end still runs.
ScriptLine ReadScriptLine(std::istream& script, std::string& line) {
  line.clear();
  std::streambuf* in = script.rdbuf();
  for (;;) {
    // Kept as an int so that the end marker stays distinct from every byte value.
    const int c = in->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      script.setstate(std::ios::eofbit);
      return line.empty() ? ScriptLine::End : ScriptLine::Read;
    }
    // Tested before the length, so a line of exactly 65536 bytes is still accepted.
    if (c == '\n') return ScriptLine::Read;
    if (line.size() == kMaxScriptLineBytes) return ScriptLine::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

int RunConsole(engine::Engine& engine, std::istream& script, std::ostream& out,
               const ConsoleOptions& options) {
  Console console(engine, out, options);
  std::string line;
  for (int number = 1;; ++number) {
    const ScriptLine read = ReadScriptLine(script, line);
    if (read == ScriptLine::End) break;
    if (read == ScriptLine::TooLong) {
      out << "error: line " << number << " is longer than " << kMaxScriptLineBytes
          << " bytes; the script stops there\n";
      // Returns at once with the script error code, without the summary.
      return 2;
    }
    const LineResult result = console.Execute(line, number);
    // Quit ends only the reading; the summary is still printed and earlier errors still decide the
    // exit code.
    if (result == LineResult::Quit) break;
    if (options.strict && (result == LineResult::Failed || result == LineResult::Error)) {
      out << "stopped at line " << number << " (strict)\n";
      break;
    }
  }
  out << console.Summary() << "\n";
  return console.exitCode();
}

int RunConsole(engine::Engine& engine, const std::filesystem::path& script, std::ostream& out,
               const ConsoleOptions& options) {
  std::ifstream file(script);
  if (!file) {
    out << "error: cannot read the script " << script.string() << "\n";
    return 2;
  }
  // The caller's options are const, so a copy takes the script's folder, and only if no folder was
  // given.
  ConsoleOptions fromFile = options;
  if (fromFile.scriptDirectory.empty()) fromFile.scriptDirectory = script.parent_path();
  return RunConsole(engine, file, out, fromFile);
}

}  // namespace console
