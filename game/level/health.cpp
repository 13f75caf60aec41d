/*
 * Arms a target building one second after Start. The check runs once, so the delay gives
 * LevelStats::Start time to mark the building first; a later mark has no effect.
 */
#include "game/level/health.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/tween/tweens.h"

namespace silverback {

SB_DEFINE_COMPONENT(Health);

namespace {
void EnableAnimator(engine::GameObject& object) {
  if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetEnabled(true);
}
}  // namespace

void Health::Start() {
  Invoke("TargetedCheck", 1);
}

void Health::TargetedCheck() {
  if (!targetedBuilding) return;
  health = 200;
  EnableAnimator(gameObject());
  // Child 0 is the marker that LevelStats switches on, so the animated parts are looked for at 1
  // and 2.
  if (auto* part = transform().GetChild(1)) EnableAnimator(part->gameObject());
  if (auto* part = transform().GetChild(2)) EnableAnimator(part->gameObject());
}

void Health::ImageFillerValue(std::int32_t damage) {
  engine::FillTo(*HealthFiller, static_cast<float>(damage), 0.5f);
}

}  // namespace silverback
