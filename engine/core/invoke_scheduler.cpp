#include "engine/core/invoke_scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

void InvokeScheduler::Schedule(Component& target, std::string_view method, double delay,
                               double repeatRate) {
  if (!target.GetType().FindMethod(method)) {
    log_.Error("Trying to Invoke method: " + target.GetType().name() + "." + std::string(method) +
               " couldn't be called.");
    return;
  }
  calls_.push_back({Ref<Component>(target), &target, std::string(method),
                    clock_.timeAsDouble() + std::max(0.0, delay), repeatRate, nextOrder_++});
}

void InvokeScheduler::Cancel(const Component& target) {
  std::erase_if(calls_, [&](const Call& c) { return c.key == &target; });
}

void InvokeScheduler::Cancel(const Component& target, std::string_view method) {
  std::erase_if(calls_, [&](const Call& c) { return c.key == &target && c.method == method; });
}

bool InvokeScheduler::IsScheduled(const Component& target, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.key == &target && c.method == method && c.target;
  });
}

void InvokeScheduler::RunDue() {
  const double now = clock_.timeAsDouble() + 1e-7;
  std::erase_if(calls_, [](const Call& c) { return !c.target; });
  // Take the due calls out first: a call may schedule or cancel others.
  std::vector<Call> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Call& call : due) {
    Component* target = call.target.get();
    if (!target) continue;
    if (call.repeatRate > 0) {
      calls_.push_back({call.target, call.key, call.method, call.due + call.repeatRate,
                        call.repeatRate, nextOrder_++});
    }
    try {
      target->CallMethod(call.method);
    } catch (const std::exception& ex) {
      log_.Error(std::string("delayed call ") + call.method + " failed: " + ex.what());
    }
  }
}

}  // namespace engine
