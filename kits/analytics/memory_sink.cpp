/*
 * Holds recorded events in a deque that loses its oldest entry when full, and hands out copies
 * under the lock that also guards recording.
 */
#include "kits/analytics/memory_sink.h"

namespace kits::analytics {

void MemorySink::Record(const AnalyticsEvent& event) {
  std::lock_guard lock(mutex_);
  // With capacity 0 the size test below would match an empty deque and pop from it, which is
  // undefined.
  if (capacity_ == 0) return;
  if (events_.size() == capacity_) events_.pop_front();
  events_.push_back(event);
}

std::vector<AnalyticsEvent> MemorySink::Events() const {
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.end()};
}

std::vector<std::string> MemorySink::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const AnalyticsEvent& event : events_)
    names.push_back(event.name);
  return names;
}

std::vector<AnalyticsEvent> MemorySink::Drain() {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsEvent> drained(events_.begin(), events_.end());
  events_.clear();
  return drained;
}

size_t MemorySink::size() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

}  // namespace kits::analytics
