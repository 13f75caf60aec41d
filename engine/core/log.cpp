#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::Write(std::string_view line, LogLevel level) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(line);
  if (echo_) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  for (auto& sink : sinks_)
    sink(level, line);
}

std::vector<std::string> Log::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> Log::TakeNew() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_),
                                 lines_.end());
  taken_ = lines_.size();
  return fresh;
}

bool Log::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
  taken_ = 0;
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
