#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Clock;
class Component;
class Log;
struct Method;

// Delayed calls by method name, in scaled time. They outlive disabling and deactivation of their
// target and end with its destruction.
//
// The calls wait in order of due time (then of scheduling). Calls that arrive in that order (the
// common case: the same delay, again and again) queue up in a few runs, first in first out; the
// others in a heap. Taking out the calls of a frame costs the same for each however many fall due
// together. Cancelling only marks a call: its place in the queue is skipped when it comes up.
class InvokeScheduler {
 public:
  InvokeScheduler(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

  void Schedule(Component& target, std::string_view method, double delay, double repeatRate = -1);
  void Cancel(const Component& target);
  void Cancel(const Component& target, std::string_view method);
  bool IsScheduled(const Component& target, std::string_view method) const;

  // Calls every delayed call that is due, earliest first. A call cancelled by an earlier one of
  // the same frame does not run; calls scheduled meanwhile wait for a later frame.
  void RunDue();
  size_t Count() const { return live_; }

  // A call waiting to be made, for tools that show them.
  struct Pending {
    Ref<Component> target;
    std::string method;
    double secondsLeft = 0;  // scaled time until it is due; never below 0
    double repeatRate = -1;  // above 0 for a repeating call
  };
  // Earliest due first.
  std::vector<Pending> Snapshot() const;

 private:
  static constexpr uint32_t kNone = 0xffffffffu;

  // A slot of calls_. `order` names its current place in the queue; 0 marks a free slot.
  struct Call {
    Ref<Component> target;
    const Component* key = nullptr;
    const Method* method = nullptr;
    double repeatRate = -1;
    uint64_t order = 0;
    // The target's other calls (a list through the slots); `next` also chains free slots.
    uint32_t prev = kNone, next = kNone;
  };
  struct Entry {
    double due;
    uint64_t order;
    uint32_t slot;
  };
  // Earliest due first, then the one scheduled first (as a heap wants it: a after b).
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };
  // Entries in order, taken from the front.
  struct Run {
    std::vector<Entry> entries;
    size_t head = 0;
    bool empty() const { return head == entries.size(); }
    size_t size() const { return entries.size() - head; }
  };
  static constexpr size_t kRuns = 4;

  void Enqueue(uint32_t slot, double due);
  void Place(const Entry& entry);
  // The next place in the queue if it is due by `now`, taken out; false when none is.
  bool TakeDue(double now, Entry& taken);
  size_t QueueSize() const;
  // The first call of the target's list, or kNone; `first` is what firstCall_ holds for it.
  uint32_t Head(const Component* key, uint32_t first) const;
  void Release(uint32_t slot);
  // Drops places in the queue that no call holds any more, once they outnumber the calls.
  void Compact();

  const Clock& clock_;
  Log& log_;
  std::vector<Call> calls_;
  uint32_t freeSlots_ = kNone;
  Run runs_[kRuns];
  std::vector<Entry> heap_;                                   // on Later
  std::unordered_map<const Component*, uint32_t> firstCall_;  // each target's list, see Head
  size_t live_ = 0;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
