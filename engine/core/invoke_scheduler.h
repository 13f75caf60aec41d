#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Clock;
class Component;
class Log;

// Delayed calls by method name, in scaled time. They outlive disabling and deactivation of their
// target and end with its destruction.
class InvokeScheduler {
 public:
  InvokeScheduler(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

  void Schedule(Component& target, std::string_view method, double delay, double repeatRate = -1);
  void Cancel(const Component& target);
  void Cancel(const Component& target, std::string_view method);
  bool IsScheduled(const Component& target, std::string_view method) const;

  // Calls every delayed call that is due, earliest first.
  void RunDue();
  size_t Count() const { return calls_.size(); }

 private:
  struct Call {
    Ref<Component> target;
    const Component* key;
    std::string method;
    double due;
    double repeatRate;
    uint64_t order;
  };

  const Clock& clock_;
  Log& log_;
  std::vector<Call> calls_;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
