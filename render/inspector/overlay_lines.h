#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "render/scene/matrix.h"

namespace render {

struct Segment3 {
  engine::Vector3 a, b;
};

// The outline of a collider in the world, as line segments: a box's twelve edges; a sphere's
// three great circles; a capsule's two end circles, its rings where the ends meet the side, and
// four lines along its side.
std::vector<Segment3> ColliderOutline(const engine::Collider& collider);

// A segment seen through a view and projection, in pixels of a window `width` x `height` from
// its top left; the part behind the eye is cut off, and nothing is left when all of it is.
std::optional<std::pair<engine::Vector2, engine::Vector2>> ProjectSegment(
    const Mat4& viewProjection, const Segment3& segment, float width, float height);

}  // namespace render
