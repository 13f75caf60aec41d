#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Safe to call from any thread. Keeps every line so tests and the console can
// read what was written; optionally echoes to standard error.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Write(std::string_view line, LogLevel level = LogLevel::Info);
  void Warning(std::string_view line) { Write(line, LogLevel::Warning); }
  void Error(std::string_view line) { Write(line, LogLevel::Error); }

  // Every line written so far.
  std::vector<std::string> Lines() const;
  // The lines written since the previous call.
  std::vector<std::string> TakeNew();
  bool Contains(std::string_view text) const;
  void Clear();

  void SetEcho(bool echo);
  // Sinks run on the writing thread, under the log's lock.
  void AddSink(Sink sink);

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  size_t taken_ = 0;
  bool echo_ = false;
  std::vector<Sink> sinks_;
};

}  // namespace engine
