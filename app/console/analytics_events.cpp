/*
 * Builds a hook that drains the engine's memory sink and keeps just the event names. It refers to
 * the engine, so the engine must outlive it.
 */
#include "app/console/analytics_events.h"

#include "kits/analytics/analytics.h"
#include "kits/analytics/memory_sink.h"

namespace console {

std::function<std::vector<std::string>()> AnalyticsEvents(engine::Engine& engine) {
  return [&engine] {
    std::vector<std::string> names;
    auto sink =
        engine.Service<kits::analytics::Analytics>().FindSink<kits::analytics::MemorySink>();
    // Without a memory sink the list is empty.
    if (!sink) return names;
    for (kits::analytics::AnalyticsEvent& event : sink->Drain())
      names.push_back(std::move(event.name));
    return names;
  };
}

}  // namespace console
