#pragma once

#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace silverback {

// A short blast: grows the own sphere collider by 6 over 0.6 s when it starts, and switches the
// collider off 2 s after the start.
class IncreaseColliderSize : public engine::Behaviour {
  SB_COMPONENT(IncreaseColliderSize, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::SphereCollider>, sc);

  // Write-only: the radius of `sc`.
  void IncreaseSize(float value) { sc->SetRadius(value); }

  void Start() override;
  SB_METHOD(void, DisableCollider)();
};

}  // namespace silverback
