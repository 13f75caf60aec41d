#include "engine/core/class_wide.h"

namespace engine {

void* ClassWideTable::Find(const ClassFieldBase& field) {
  std::lock_guard lock(mutex_);
  std::shared_ptr<void>& slot = slots_[&field];
  if (!slot) slot = field.MakeSlot();
  return slot.get();
}

void ClassWideTable::Clear() {
  std::unordered_map<const ClassFieldBase*, std::shared_ptr<void>> gone;
  {
    std::lock_guard lock(mutex_);
    gone.swap(slots_);
  }
  // The values go outside the lock: one may hold a callback whose end reaches the table.
}

}  // namespace engine
