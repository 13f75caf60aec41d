#include "kits/analytics/analytics.h"

#include <string>
#include <utility>

#include "kits/analytics/memory_sink.h"

namespace kits::analytics {

Analytics::Analytics() : start_(std::chrono::steady_clock::now()) {}

Analytics& Analytics::Of(engine::Engine& engine) {
  if (auto* analytics = engine.GetSystem<Analytics>()) return *analytics;
  auto created = std::make_unique<Analytics>();
  created->AddSink(std::make_shared<MemorySink>());
  Analytics& analytics = *created;
  engine.AddSystem(std::move(created));
  return analytics;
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
