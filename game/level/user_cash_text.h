#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace silverback {

// Shows the coin balance of the moment it is enabled; it does not follow later changes.
class UserCashText : public engine::Behaviour {
  SB_COMPONENT(UserCashText, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::Text>, UserCash);
  SB_CLASS_FIELD(engine::Ref<UserCashText>, instance);

  void OnEnable() override;
  void Start() override;
};

}  // namespace silverback
