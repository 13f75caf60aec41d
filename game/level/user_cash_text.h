#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace silverback {

// Shows the coin balance of the moment it is enabled; it does not follow later changes.
class UserCashText : public engine::Behaviour {
  SB_COMPONENT(UserCashText, engine::Behaviour)
 public:
  engine::Ref<engine::Text> UserCash;
  static inline engine::Ref<UserCashText> instance;

  void Fields(engine::FieldVisitor& v) override { v("UserCash", UserCash); }
  bool WantsFrameCalls() const override { return false; }

  void OnEnable() override;
  void Start() override;
};

}  // namespace silverback
