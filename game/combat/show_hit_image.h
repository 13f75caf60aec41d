#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace silverback {

// Shows the HUD's hit flash each time the gorilla's health drops, and flashes the gorilla. The
// scene wires it to the health changes of the gorilla's character controller, which pass the new
// health. The first change it hears (the level setting the starting health) only tells it where the
// health stands.
class ShowHitImage : public engine::Behaviour {
  SB_COMPONENT(ShowHitImage, engine::Behaviour)
 public:
  SB_FIELD(engine::Ref<engine::GameObject>, hitImage);

  SB_METHOD(void, HealthChanged)(float health);

 private:
  std::optional<float> lastHealth_;
};

}  // namespace silverback
