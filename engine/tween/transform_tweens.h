#pragma once

#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

// Moves the object's world height to `y` (an absolute height); the other two coordinates are
// left to whatever else moves the object. With snapping the height moves in whole units.
Tween MoveHeightTo(Transform& transform, float y, float duration, bool snapping = false);

// Turns the object's world rotation to the Euler angles (degrees) the short way round: each
// angle moves by at most half a turn, so the rotation never makes more than one turn.
Tween RotateTo(Transform& transform, Vector3 eulerAngles, float duration);

// Shakes the object's local rotation and brings it back to where it started. strength is the
// largest swing in degrees, vibrato how many swings per second, randomness (0..180 degrees) how
// far each swing may turn away from straight back; with fadeOut the swings die down.
Tween ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

}  // namespace engine
