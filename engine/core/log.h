#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Safe to call from any thread. Keeps the most recent lines (capacity(), 16384
// unless set) so tests and the console can read what was written, and drops older ones, so a long
// run's memory stays flat; sinks see every line. Optionally echoes to standard error.
//
// Each line written gets the next number from 0 on; Count() is the number of the next one, a mark
// that LinesSince reads from.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static constexpr size_t kDefaultCapacity = 16384;

  void Write(std::string_view line, LogLevel level = LogLevel::Info);
  void Warning(std::string_view line) { Write(line, LogLevel::Warning); }
  void Error(std::string_view line) { Write(line, LogLevel::Error); }

  // The lines kept, oldest first.
  std::vector<std::string> Lines() const;
  // Lines written so far, kept or not.
  size_t Count() const;
  // The number of the oldest line kept (Count() when none is).
  size_t OldestKept() const;
  // The kept lines numbered `mark` and later.
  std::vector<std::string> LinesSince(size_t mark) const;
  // The kept lines written since the previous call.
  std::vector<std::string> TakeNew();
  // Whether a kept line holds the text.
  bool Contains(std::string_view text) const;
  // Forgets the kept lines; the numbering goes on.
  void Clear();

  size_t capacity() const;
  // At least one line; keeps the most recent lines that fit.
  void SetCapacity(size_t lines);

  void SetEcho(bool echo);
  // Sinks run on the writing thread, under the log's lock.
  void AddSink(Sink sink);

 private:
  std::vector<std::string> LinesFrom(size_t mark) const;  // under the lock
  const std::string& At(size_t number) const { return ring_[number % capacity_]; }

  mutable std::mutex mutex_;
  size_t capacity_ = kDefaultCapacity;
  std::vector<std::string> ring_;  // line n at n % capacity_, once it has grown that far
  size_t oldest_ = 0;              // number of the oldest line kept
  size_t count_ = 0;               // number of the next line
  size_t taken_ = 0;
  bool echo_ = false;
  std::vector<Sink> sinks_;
};

}  // namespace engine
