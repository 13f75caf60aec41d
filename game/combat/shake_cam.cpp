/*
 * Runs camera shakes as routines that may overlap. Each one remembers the sideways offset it last
 * added and takes it back before adding the next, so other movement of the camera is kept.
 */
#include "game/combat/shake_cam.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "kits/character/follow_camera.h"

namespace silverback {

SB_DEFINE_COMPONENT(ShakeCam);

void ShakeCam::OnEnable() {
  latest() = this;
}

ShakeCam* ShakeCam::Find(engine::Engine& engine) {
  // The last one enabled may since be gone or inactive, hence the check before the slower search.
  if (ShakeCam* last = latest(engine).get(); last && last->gameObject().activeInHierarchy())
    return last;
  return engine.FindObjectOfType<ShakeCam>();
}

void ShakeCam::Shake(float dur, float mag) {
  StartCoroutine(ShakeCam1(dur, mag * strength));
}

void ShakeCam::Jolt(float dur, float units) {
  StartCoroutine(ShakeCam1(dur, units));
}

engine::Routine ShakeCam::ShakeCam1(float duration, float magnitude) {
  engine::Transform& camera = transform();
  const double start = Time().timeAsDouble();
  const double end = start + duration;
  engine::Vector3 offset;
  // A duration of zero or less never enters the loop, so the division by it is not reached.
  while (Time().timeAsDouble() < end) {
    // Dies away with the square of the time left: hard at first, quickly gone.
    const float left = static_cast<float>((end - Time().timeAsDouble()) / duration);
    // With magnitude 2 and half the time left, the offset is at most 2 x 0.25 = 0.5 units either
    // way.
    const engine::Vector3 next =
        camera.right() * (magnitude * left * left * Random().Range(-1.0f, 1.0f));
    camera.SetPosition(camera.position() - offset + next);
    offset = next;
    co_await engine::NextFrame{};
  }
  // The last frame's offset is still in the position when the loop ends.
  camera.SetPosition(camera.position() - offset);
  if (auto* follow = GetComponent<kits::character::FollowCamera>()) follow->SetEnabled(true);
  if (auto* follow = GetComponentInChildren<kits::character::FollowCamera>())
    follow->SetEnabled(true);
}

}  // namespace silverback
