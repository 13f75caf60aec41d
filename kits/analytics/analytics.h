#pragma once

#include <chrono>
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
  Analytics();
  // The engine's analytics (Engine::Service), with a MemorySink.
  explicit Analytics(engine::Engine& engine);

  void LogEvent(std::string_view name);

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
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
};

}  // namespace kits::analytics
