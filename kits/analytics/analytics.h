#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "kits/analytics/analytics_sink.h"

namespace kits::analytics {

// The analytics SDK: named events without parameters, handed to every sink. Safe on any thread.
class Analytics final : public engine::EngineSystem {
 public:
  // Where warnings about sinks go; without one, to standard error.
  using Warn = std::function<void(std::string_view line)>;

  explicit Analytics(Warn warn = {});
  // The engine's analytics (Engine::Service): with a MemorySink, warning in the engine log.
  explicit Analytics(engine::Engine& engine);

  void LogEvent(std::string_view name);

  // A sink with a problem (see AnalyticsSink::problem) is left out with one warning line, and the
  // game goes on with the other sinks: the engine's keeps its events in memory.
  void AddSink(std::shared_ptr<AnalyticsSink> sink);
  // The first sink of that type, or null.
  template <class T>
  std::shared_ptr<T> FindSink() const {
    std::lock_guard lock(mutex_);
    for (const auto& sink : sinks_)
      if (auto found = std::dynamic_pointer_cast<T>(sink)) return found;
    return nullptr;
  }

 private:
  const std::chrono::steady_clock::time_point start_;
  const Warn warn_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
};

}  // namespace kits::analytics
