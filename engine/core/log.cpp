/*
 * Keeps the latest lines in a ring addressed by running number, so dropping or clearing lines only
 * advances oldest_ and leaves the strings in place. The public methods here each take the mutex,
 * which is not recursive; they share the unlocked LinesFrom and At instead of calling one another.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::Write(std::string_view line, LogLevel level) {
  std::lock_guard lock(mutex_);
  if (ring_.size() < capacity_)
    ring_.emplace_back(line);
  else
    ring_[count_ % capacity_].assign(line);
  ++count_;
  if (count_ - oldest_ > capacity_) oldest_ = count_ - capacity_;
  if (echo_) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  // The mutex is still held, so a sink must not call back into the log.
  for (auto& sink : sinks_)
    sink(level, line);
}

std::vector<std::string> Log::LinesFrom(size_t mark) const {
  std::vector<std::string> lines;
  const size_t first = std::max(mark, oldest_);
  // A mark past the end yields no lines; the test also keeps the unsigned difference from
  // wrapping.
  if (first < count_) lines.reserve(count_ - first);
  for (size_t n = first; n < count_; ++n)
    lines.push_back(At(n));
  return lines;
}

std::vector<std::string> Log::Lines() const {
  std::lock_guard lock(mutex_);
  return LinesFrom(oldest_);
}

size_t Log::Count() const {
  std::lock_guard lock(mutex_);
  return count_;
}

size_t Log::OldestKept() const {
  std::lock_guard lock(mutex_);
  return oldest_;
}

std::vector<std::string> Log::LinesSince(size_t mark) const {
  std::lock_guard lock(mutex_);
  return LinesFrom(mark);
}

std::vector<std::string> Log::TakeNew() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> fresh = LinesFrom(taken_);
  taken_ = count_;
  return fresh;
}

bool Log::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (size_t n = oldest_; n < count_; ++n)
    if (At(n).find(text) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  std::lock_guard lock(mutex_);
  oldest_ = count_;
  taken_ = count_;
}

size_t Log::capacity() const {
  std::lock_guard lock(mutex_);
  return capacity_;
}

void Log::SetCapacity(size_t lines) {
  std::lock_guard lock(mutex_);
  // Zero would make the modulo divide by zero.
  lines = std::max<size_t>(lines, 1);
  const size_t keep = std::min(count_ - oldest_, lines);
  std::vector<std::string> kept;
  kept.reserve(keep);
  // Moved out while capacity_ still has the old value that places them.
  for (size_t n = count_ - keep; n < count_; ++n)
    kept.push_back(std::move(ring_[n % capacity_]));
  // Line n of the kept ones goes to n % lines; the ring grows from there as before.
  capacity_ = lines;
  oldest_ = count_ - keep;
  ring_.assign(std::min(count_, lines), std::string());
  for (size_t i = 0; i < keep; ++i)
    ring_[(oldest_ + i) % capacity_] = std::move(kept[i]);
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(mutex_);
  echo_ = echo;
}

void Log::AddSink(Sink sink) {
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
}

}  // namespace engine
