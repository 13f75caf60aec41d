#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/value.h"

namespace engine {

// One call wired to a control in a scene file: an operation of a component, by method name,
// with a fixed argument, or with the control's own value when `passValue` is set (a slider's
// value, for instance).
struct PersistentCall {
  SB_RECORD();

  SB_FIELD(Ref<Object>,
           target);  // a component, or a scene object for its own operations (SetActive)
  SB_FIELD(std::string, method);
  // The fixed argument as written in the scene file: empty for none.
  SB_FIELD(std::string, argumentKind);  // "", "bool", "int", "float", "string", "object"
  SB_FIELD(bool, boolArgument) = false;
  SB_FIELD(int32_t, intArgument) = 0;
  SB_FIELD(float, floatArgument) = 0;
  SB_FIELD(std::string, stringArgument);
  SB_FIELD(Ref<Object>, objectArgument);
  SB_FIELD(bool, passValue) = false;

  // The argument this call passes, given the control's own value.
  Value Argument(const Value& controlValue) const;
};

class Log;

// A control's event: the calls wired in the scene, then listeners added by code.
class Event {
  SB_RECORD();

 public:
  SB_FIELD(std::vector<PersistentCall>, calls);

  void AddListener(std::function<void(const Value&)> listener) {
    listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs every wired call and listener. A call whose target is gone or whose operation fails is
  // reported to the log (when given) and skipped.
  void Invoke(const Value& controlValue = {}, Log* log = nullptr);

 private:
  std::vector<std::function<void(const Value&)>> listeners_;
};

}  // namespace engine
