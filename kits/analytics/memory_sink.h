#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "kits/analytics/analytics_sink.h"

namespace kits::analytics {

// Keeps the events in memory for tests and the console; past `capacity` the oldest go.
class MemorySink final : public AnalyticsSink {
 public:
  explicit MemorySink(size_t capacity = 10000) : capacity_(capacity) {}

  void Record(const AnalyticsEvent& event) override;

  std::vector<AnalyticsEvent> Events() const;
  std::vector<std::string> Names() const;
  // The events kept so far, which are then forgotten.
  std::vector<AnalyticsEvent> Drain();
  size_t size() const;

 private:
  const size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<AnalyticsEvent> events_;
};

}  // namespace kits::analytics
