/*
 * Shakes the object from a routine that swaps its own sideways offset each frame and leaves the
 * rest of the position alone.
 */
#include "game/combat/shake_cam.h"

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "kits/character/follow_camera.h"

namespace silverback {

SB_DEFINE_COMPONENT(ShakeCam);

void ShakeCam::Shake(float dur, float mag) {
  StartCoroutine(ShakeCam1(dur, mag));
}

engine::Routine ShakeCam::ShakeCam1(float duration, float magnitude) {
  engine::Transform& camera = transform();
  const double end = Time().timeAsDouble() + duration;
  engine::Vector3 offset;
  while (Time().timeAsDouble() < end) {
    const engine::Vector3 next = camera.right() * (magnitude * Random().Range(-1.0f, 1.0f));
    // The last offset comes off before the new one goes on, so offsets do not pile up: from 10.1
    // with an offset of 0.1, a next offset of -0.05 gives 9.95.
    camera.SetPosition(camera.position() - offset + next);
    offset = next;
    co_await engine::NextFrame{};
  }
  camera.SetPosition(camera.position() - offset);
  // The follow behaviour may sit on this object or on a child, so both places are tried.
  if (auto* follow = GetComponent<kits::character::FollowCamera>()) follow->SetEnabled(true);
  if (auto* follow = GetComponentInChildren<kits::character::FollowCamera>())
    follow->SetEnabled(true);
}

}  // namespace silverback
