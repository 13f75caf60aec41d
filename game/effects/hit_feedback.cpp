#include "game/effects/hit_feedback.h"

#include "engine/core/engine.h"
#include "game/combat/shake_cam.h"
#include "game/effects/damage_cracks.h"
#include "game/effects/hit_flash.h"

namespace silverback {

namespace {
// A few centimetres for a quarter of a second.
constexpr float kJoltTime = 0.25f;
constexpr float kJolt = 0.04f;
}  // namespace

void ShowHit(engine::GameObject& hit) {
  HitFlash::On(hit);
  if (auto* camera = ShakeCam::Find(hit.scene().engine())) camera->Jolt(kJoltTime, kJolt);
}

void ShowDamage(engine::GameObject& building, int health) {
  if (health > 0) ShowDamageCracks(building);
}

}  // namespace silverback
