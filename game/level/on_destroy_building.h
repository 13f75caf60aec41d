#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace silverback {

// Marks an ordinary building; hit resolution records `count` under "Buildings" when it falls.
class OnDestroyBuilding : public engine::Behaviour {
  SB_COMPONENT(OnDestroyBuilding, engine::Behaviour)
 public:
  std::int32_t count = 0;

  void Fields(engine::FieldVisitor& v) override { v("count", count); }
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace silverback
