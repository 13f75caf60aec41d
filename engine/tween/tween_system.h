#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace engine {

// Advances every tween once a frame, after navigation and before the late updates.
class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);

  // Starts a tween of the given duration. A set target stops it silently once destroyed.
  Tween Play(float duration, TweenDriver driver, Ref<Object> target = {});

  void Update(double dt) override;

  // Tweens playing or waiting out a delay.
  size_t ActiveCount() const;
  Engine& engine() { return engine_; }
  // Random numbers for shakes, apart from the game's own sequence.
  Random& random() { return random_; }

  // Jumps a tween to its end and runs its completion. Errors go to the log when one is given.
  static void Finish(detail::TweenState& tween, Log* log = nullptr);

 private:
  void Step(detail::TweenState& tween, double dt);

  Engine& engine_;
  Random random_;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace engine
