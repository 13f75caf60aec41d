/*
 * Places an object on a keyed path from the game time added up since it started. Start and Update
 * both go through Place, which asks PositionAt and RotationAt for the pose; these share Segment,
 * so position and turn agree on the current pair of keys.
 */
#include "game/level/timed_path.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

namespace silverback {

SB_DEFINE_COMPONENT(TimedPath);

namespace {

// The uniform Catmull-Rom curve from b to c, with a and d the keys either side.
engine::Vector3 CatmullRom(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                           engine::Vector3 d, float t) {
  const float t2 = t * t, t3 = t2 * t;
  // At t = 0 this gives b and at t = 1 it gives c, so neighbouring segments meet exactly at their
  // shared key.
  return (b * 2.0f + (c - a) * t + (a * 2.0f - b * 5.0f + c * 4.0f - d) * t2 +
          (b * 3.0f - a - c * 3.0f + d) * t3) *
         0.5f;
}

}  // namespace

void TimedPath::Start() {
  Place();
}

void TimedPath::Update() {
  elapsed += Time().deltaTime();
  Place();
}

void TimedPath::Place() {
  if (keys.empty()) return;
  transform().SetPositionAndRotation(PositionAt(elapsed), RotationAt(elapsed));
}

std::size_t TimedPath::Segment(float seconds, float& along) const {
  along = 0;
  if (keys.size() < 2 || seconds <= keys.front().time) return 0;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const float from = keys[i].time, to = keys[i + 1].time;
    // With keys at 0, 2 and 4 seconds, 3 passes over the first pair and gives segment 1, halfway
    // along. The strict comparison skips a pair with equal times, so such keys make a jump.
    if (seconds < to) {
      along = to > from ? (seconds - from) / (to - from) : 1.0f;
      return i;
    }
  }
  along = 1;
  return keys.size() - 2;
}

engine::Vector3 TimedPath::PositionAt(float seconds) const {
  if (keys.empty()) return transform().position();
  if (keys.size() == 1) return keys.front().position;
  float along = 0;
  const std::size_t i = Segment(seconds, along);
  const engine::Vector3 b = keys[i].position, c = keys[i + 1].position;
  // The first and last segments lack an outer neighbour, so the end key stands in for it.
  const engine::Vector3 a = i > 0 ? keys[i - 1].position : b;
  const engine::Vector3 d = i + 2 < keys.size() ? keys[i + 2].position : c;
  return CatmullRom(a, b, c, d, along);
}

engine::Quaternion TimedPath::RotationAt(float seconds) const {
  if (keys.empty()) return transform().rotation();
  if (keys.size() == 1) return engine::Quaternion::Euler(keys.front().rotation);
  float along = 0;
  const std::size_t i = Segment(seconds, along);
  return engine::Quaternion::Slerp(engine::Quaternion::Euler(keys[i].rotation),
                                   engine::Quaternion::Euler(keys[i + 1].rotation), along);
}

}  // namespace silverback
