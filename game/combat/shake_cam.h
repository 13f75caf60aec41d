#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace silverback {

// Shakes the camera object it sits on: for a while it jitters sideways about where it stands,
// then the camera's follow behaviour is switched on again.
class ShakeCam : public engine::Behaviour {
  SB_COMPONENT(ShakeCam, engine::Behaviour)
 public:
  // Starts a shake of `dur` seconds and `mag` units.
  SB_METHOD(void, Shake)(float dur, float mag);
  // Each frame until `duration` seconds of scaled time have passed, the object stands
  // `magnitude` × r to the side of where it would be, r drawn from [-1, 1]; the offset goes when
  // the shake ends. Whatever else moves the camera meanwhile (its follow behaviour) keeps doing
  // so.
  SB_METHOD(engine::Routine, ShakeCam1)(float duration, float magnitude);
};

}  // namespace silverback
