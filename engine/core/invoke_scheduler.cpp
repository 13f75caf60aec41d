/*
 * Calls component methods by name after a delay, once or repeatedly. Each call lives in a slot of
 * calls_, linked to the other calls of its target, while small entries with a due time, an order
 * number and a slot index wait in sorted runs or a heap. An entry counts only while its order
 * number equals that of its slot, so cancelling frees the slot and leaves the entry to be skipped
 * by RunDue or swept out by Compact. No method is called until RunDue takes its entry off the
 * queue.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

void InvokeScheduler::Schedule(Component& target, std::string_view method, double delay,
                               double repeatRate) {
  const Method* m = target.GetType().FindMethod(method);
  if (!m) {
    log_.Error("Trying to Invoke method: " + target.GetType().name() + "." + std::string(method) +
               " couldn't be called.");
    return;
  }
  auto [first, added] = firstCall_.try_emplace(&target, kNone);
  // Calls left under this address by a component that is gone (its own were cancelled when it
  // went, so this does not happen in a running engine).
  for (uint32_t head;
       (head = Head(&target, first->second)) != kNone && calls_[head].target.get() != &target;)
    Release(head);
  // The stored index may be left over from a list that has since emptied. Head turns it into
  // kNone, so that the new call is not linked to a freed slot.
  first->second = Head(&target, first->second);

  uint32_t slot = freeSlots_;
  if (slot != kNone) {
    freeSlots_ = calls_[slot].next;
  } else {
    slot = static_cast<uint32_t>(calls_.size());
    calls_.emplace_back();
  }
  Call& call = calls_[slot];
  call.target = Ref<Component>(target);
  call.key = &target;
  call.method = m;
  call.repeatRate = repeatRate;
  call.prev = kNone;
  call.next = first->second;
  if (call.next != kNone) calls_[call.next].prev = slot;
  first->second = slot;
  ++live_;
  Enqueue(slot, clock_.timeAsDouble() + std::max(0.0, delay));
}

// Gives the slot a fresh order number, which makes any earlier entry for it stale and settles ties
// between equal due times in favour of the one queued first.
void InvokeScheduler::Enqueue(uint32_t slot, double due) {
  const uint64_t order = nextOrder_++;
  calls_[slot].order = order;
  Place({due, order, slot});
}

// Behind the first run it does not overtake, else in an empty run, else in the heap.
void InvokeScheduler::Place(const Entry& entry) {
  // With two runs ending at 5.0 and 3.0, an entry due at 4.0 would overtake the first and so joins
  // the second. One due at 2.0 opens an empty run, or goes to the heap if there is none.
  Run* free = nullptr;
  for (Run& run : runs_) {
    if (run.empty()) {
      if (!free) free = &run;
    } else if (!Later{}(run.entries.back(), entry)) {
      run.entries.push_back(entry);
      return;
    }
  }
  if (free) {
    free->entries.clear();
    free->head = 0;
    free->entries.push_back(entry);
    return;
  }
  heap_.push_back(entry);
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

bool InvokeScheduler::TakeDue(double now, Entry& taken) {
  const Entry* next = heap_.empty() ? nullptr : &heap_.front();
  Run* from = nullptr;
  for (Run& run : runs_)
    if (!run.empty() && (!next || Later{}(*next, run.entries[run.head]))) {
      next = &run.entries[run.head];
      from = &run;
    }
  if (!next || next->due > now) return false;
  taken = *next;
  if (from) {
    // Taken entries are only stepped over, and the front is cut off in bulk: after 65 taken out of
    // 129 it is erased, after 65 out of 200 it stays.
    if (++from->head > 64 && from->head * 2 > from->entries.size()) {
      from->entries.erase(from->entries.begin(),
                          from->entries.begin() + static_cast<std::ptrdiff_t>(from->head));
      from->head = 0;
    }
  } else {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
  }
  return true;
}

size_t InvokeScheduler::QueueSize() const {
  size_t n = heap_.size();
  for (const Run& run : runs_)
    n += run.size();
  return n;
}

uint32_t InvokeScheduler::Head(const Component* key, uint32_t first) const {
  if (first == kNone) return kNone;
  const Call& call = calls_[first];
  return call.order != 0 && call.key == key && call.prev == kNone ? first : kNone;
}

// Frees the slot; its place in the queue, if any, is left to be skipped. The last call of a
// target leaves its list's entry as it is (Head reads it as empty), which spares a look-up.
void InvokeScheduler::Release(uint32_t slot) {
  Call& call = calls_[slot];
  if (call.prev != kNone) {
    calls_[call.prev].next = call.next;
  } else if (call.next != kNone) {
    if (auto it = firstCall_.find(call.key); it != firstCall_.end()) it->second = call.next;
  }
  if (call.next != kNone) calls_[call.next].prev = call.prev;
  call.target = nullptr;
  call.key = nullptr;
  call.method = nullptr;
  // 0 matches no queued entry, because nextOrder_ starts at 1.
  call.order = 0;
  call.prev = kNone;
  call.next = freeSlots_;
  freeSlots_ = slot;
  --live_;
}

void InvokeScheduler::Compact() {
  const size_t queued = QueueSize();
  // With 50 live calls, 100 queued entries are left alone and 101 are swept.
  if (queued < 64 || queued <= 2 * live_) return;
  auto stale = [this](const Entry& e) { return calls_[e.slot].order != e.order; };
  for (Run& run : runs_) {
    run.entries.erase(run.entries.begin(),
                      run.entries.begin() + static_cast<std::ptrdiff_t>(run.head));
    run.head = 0;
    std::erase_if(run.entries, stale);
  }
  std::erase_if(heap_, stale);
  std::make_heap(heap_.begin(), heap_.end(), Later{});
}

void InvokeScheduler::Cancel(const Component& target) {
  auto it = firstCall_.find(&target);
  if (it == firstCall_.end()) return;
  for (uint32_t head; (head = Head(&target, it->second)) != kNone;)
    Release(head);
  firstCall_.erase(it);
  Compact();
}

void InvokeScheduler::Cancel(const Component& target, std::string_view method) {
  auto it = firstCall_.find(&target);
  if (it == firstCall_.end()) return;
  for (uint32_t slot = Head(&target, it->second); slot != kNone;) {
    // Read before Release, which reuses the field to chain the free slots.
    const uint32_t next = calls_[slot].next;
    if (calls_[slot].method->name == method) Release(slot);
    slot = next;
  }
  Compact();
}

bool InvokeScheduler::IsScheduled(const Component& target, std::string_view method) const {
  auto it = firstCall_.find(&target);
  if (it == firstCall_.end()) return false;
  for (uint32_t slot = Head(&target, it->second); slot != kNone; slot = calls_[slot].next)
    if (calls_[slot].method->name == method && calls_[slot].target) return true;
  return false;
}

void InvokeScheduler::RunDue() {
  const double now = clock_.timeAsDouble() + 1e-7;
  // Only calls made before this pass run in it: one made meanwhile (by a call, or a repeat)
  // waits for the next frame even when it is due already.
  const uint64_t firstNew = nextOrder_;
  // Held back until the loop ends; put back at once, they would be taken out again and the loop
  // would not finish.
  std::vector<Entry> later;
  Entry entry{};
  while (TakeDue(now, entry)) {
    Call& call = calls_[entry.slot];
    if (call.order != entry.order) continue;  // cancelled, perhaps by an earlier call of this pass
    if (entry.order >= firstNew) {
      later.push_back(entry);
      continue;
    }
    // Copied out first, since the method may schedule further calls and make calls_ reallocate,
    // which would leave the reference dangling.
    Component* target = call.target.get();
    const Method* method = call.method;
    // Requeued or freed before the call, so that a method cancelling itself also stops its own
    // repeat. The next due time counts from the previous one, not from now: a call due at 1.0 with
    // a rate of 0.5, run at 1.03, is next due at 1.5.
    if (target && call.repeatRate > 0)
      Enqueue(entry.slot, entry.due + call.repeatRate);
    else
      Release(entry.slot);
    if (!target) continue;
    try {
      method->call(*target, {});
    } catch (const std::exception& ex) {
      log_.Error("delayed call " + method->name + " failed: " + ex.what());
    }
  }
  // Place keeps the order number, so these entries still match their slots; Enqueue would assign a
  // new one and revive calls cancelled in the meantime.
  for (const Entry& e : later)
    Place(e);
}

std::vector<InvokeScheduler::Pending> InvokeScheduler::Snapshot() const {
  std::vector<Entry> queued(heap_);
  for (const Run& run : runs_)
    queued.insert(queued.end(), run.entries.begin() + static_cast<std::ptrdiff_t>(run.head),
                  run.entries.end());
  std::sort(queued.begin(), queued.end(),
            [](const Entry& a, const Entry& b) { return Later{}(b, a); });
  const double now = clock_.timeAsDouble();
  std::vector<Pending> out;
  for (const Entry& e : queued) {
    const Call& call = calls_[e.slot];
    if (call.order != e.order || !call.target || !call.method) continue;
    out.push_back({call.target, call.method->name, std::max(0.0, e.due - now), call.repeatRate});
  }
  return out;
}

}  // namespace engine
