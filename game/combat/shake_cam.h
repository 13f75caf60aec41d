#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace silverback {

// Shakes the camera object it sits on: for a while it jitters sideways about where it stands,
// dying away quickly, then the camera's follow behaviour is switched on again.
class ShakeCam : public engine::Behaviour {
  SB_COMPONENT(ShakeCam, engine::Behaviour)
 public:
  // How many units a shake asked of Shake moves the camera per unit of its magnitude: the scene
  // sets how hard the powers shake it.
  SB_FIELD(float, strength) = 1;
  // The last one enabled in this engine.
  SB_CLASS_FIELD(engine::Ref<ShakeCam>, latest);

  // The camera's shake that hits and effects jolt: the last one enabled, while it is still
  // active; otherwise the first active one in scene order (a walk through the whole city). The
  // scenes have one, on their camera, so both answers are the same.
  static ShakeCam* Find(engine::Engine& engine);

  void OnEnable() override;

  // Starts a shake of `dur` seconds and `mag` x `strength` units.
  SB_METHOD(void, Shake)(float dur, float mag);
  // A small shake of `dur` seconds and `units`, whatever `strength` says: a hit's jolt.
  void Jolt(float dur, float units);
  // Each frame until `duration` seconds of scaled time have passed, the object stands
  // `magnitude` × r × f to the side of where it would be, r drawn from [-1, 1] and f falling
  // from 1 to 0 over the shake; the offset goes when the shake ends. Whatever else moves the
  // camera meanwhile (its follow behaviour) keeps doing so, and shakes at once add up.
  SB_METHOD(engine::Routine, ShakeCam1)(float duration, float magnitude);
};

}  // namespace silverback
