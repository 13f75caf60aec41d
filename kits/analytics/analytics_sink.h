#pragma once

#include <string>

namespace kits::analytics {

struct AnalyticsEvent {
  double time = 0;  // seconds since the Analytics started
  std::string name;
};

// Where logged events go. Analytics calls Record under its lock, one event at a time, in the
// order the events were logged.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Record(const AnalyticsEvent& event) = 0;
  // Why the sink cannot take events (its file cannot be opened, say), or empty when it can.
  virtual std::string problem() const { return {}; }
};

}  // namespace kits::analytics
