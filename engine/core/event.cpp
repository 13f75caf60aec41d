/*
 * Carries a control's value to the operations wired in a scene and then to listeners added by
 * code. Invoke picks each call's argument through Argument, then dispatches on whether the target
 * is a component or a scene object. A failing wired call is logged if a log is given, and the next
 * one still runs.
 */
#include "engine/core/event.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

Value PersistentCall::Argument(const Value& controlValue) const {
  if (passValue) return controlValue;
  if (argumentKind == "bool") return boolArgument;
  if (argumentKind == "int") return intArgument;
  if (argumentKind == "float") return floatArgument;
  if (argumentKind == "string") return stringArgument;
  if (argumentKind == "object") return objectArgument;
  // An empty or unknown kind yields an empty Value, which SetActive refuses if it does not convert
  // to a bool.
  return {};
}

void Event::Invoke(const Value& controlValue, Log* log) {
  // Copy: a call may rewire the control.
  const std::vector<PersistentCall> wired = calls;
  for (const PersistentCall& call : wired) {
    // Resolved at the call's own turn, so a target destroyed by an earlier call is noticed.
    Object* target = call.target.get();
    const Value arg = call.Argument(controlValue);
    try {
      if (auto* c = dynamic_cast<Component*>(target)) {
        const Method* m = c->GetType().FindMethod(call.method);
        if (!m) throw BadCall(c->GetType().name() + " has no operation " + call.method);
        if (m->arity == 0)
          m->call(*c, {});
        else
          m->call(*c, std::span<const Value>(&arg, 1));
      } else if (auto* o = dynamic_cast<GameObject*>(target)) {
        if (call.method != "SetActive") throw BadCall("scene objects only offer SetActive");
        auto active = ValueCodec<bool>::From(arg);
        if (!active) throw BadCall("SetActive takes a bool");
        o->SetActive(*active);
      } else {
        throw BadCall("its target is missing");
      }
    } catch (const std::exception& ex) {
      if (log) log->Error("wired call " + call.method + " failed: " + ex.what());
    }
  }
  // Listeners removed during this loop still run this time, and added ones wait for the next
  // Invoke. An exception from a listener reaches the caller and skips the rest.
  const auto listeners = listeners_;
  for (const auto& l : listeners)
    l(controlValue);
}

}  // namespace engine
