#include "kits/analytics/analytics.h"

#include <string>
#include <utility>

#include "kits/analytics/memory_sink.h"

namespace kits::analytics {

Analytics::Analytics() : start_(std::chrono::steady_clock::now()) {}

Analytics::Analytics(engine::Engine&) : Analytics() {
  AddSink(std::make_shared<MemorySink>());
}

void Analytics::LogEvent(std::string_view name) {
  std::lock_guard lock(mutex_);
  const AnalyticsEvent event{
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(),
      std::string(name)};
  for (const auto& sink : sinks_)
    sink->Record(event);
}

void Analytics::AddSink(std::shared_ptr<AnalyticsSink> sink) {
  if (!sink) return;
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
}

}  // namespace kits::analytics
