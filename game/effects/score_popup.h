#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace silverback {

// A word that rises from a point of the city and fades: what a hit earned, where it was earned.
// It is a text of its own on the screen, kept over its point through the main camera.
class ScorePopup : public engine::Behaviour {
  SB_COMPONENT(ScorePopup, engine::Behaviour)
 public:
  SB_FIELD(engine::Vector3, anchor);
  // World units a second.
  SB_FIELD(float, rise) = 4;
  SB_FIELD(float, lifetime) = 1.4f;

  // Shows `text` rising from `at`, in `color`.
  static ScorePopup& Show(engine::Engine& engine, engine::Vector3 at, std::string text,
                          engine::Color color);

  void Start() override;
  void LateUpdate() override;

 private:
  void Place();
  float age_ = 0;
};

}  // namespace silverback
