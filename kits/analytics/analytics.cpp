/*
 * Stamps each named event with the seconds since construction and hands it to the sinks in the
 * order they were added. One mutex covers both the sink list and the delivery.
 */
#include "kits/analytics/analytics.h"

#include <cstdio>
#include <string>
#include <utility>

#include "kits/analytics/memory_sink.h"

namespace kits::analytics {

Analytics::Analytics(Warn warn)
    : start_(std::chrono::steady_clock::now()), warn_(std::move(warn)) {}

// The engine owns its systems and outlives them, so its log is there for every warning.
Analytics::Analytics(engine::Engine& engine)
    : Analytics([&log = engine.log()](std::string_view line) { log.Warning(line); }) {
  AddSink(std::make_shared<MemorySink>());
}

void Analytics::LogEvent(std::string_view name) {
  std::lock_guard lock(mutex_);
  // The time is read under the lock, so the times a sink sees never run backwards.
  const AnalyticsEvent event{
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(),
      std::string(name)};
  for (const auto& sink : sinks_)
    sink->Record(event);
}

void Analytics::AddSink(std::shared_ptr<AnalyticsSink> sink) {
  if (!sink) return;
  // The check and the warning come before the lock, so a warning callback may itself log an event
  // without deadlock.
  if (const std::string problem = sink->problem(); !problem.empty()) {
    const std::string line = "Analytics: " + problem + "; going on without it";
    if (warn_)
      warn_(line);
    else
      std::fprintf(stderr, "warning: %s\n", line.c_str());
    return;
  }
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
}

}  // namespace kits::analytics
