#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/renderer.h"

namespace render {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  // Brightens or darkens the material's colour here (1 = the colour itself).
  float shade = 1;
};

// Triangles wound counter-clockwise seen from outside (right-handed): the cross product of
// (b - a) and (c - a) points along the outward normal.
struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// The primitive shapes at the sizes scene authors expect: a unit cube, a sphere and a cylinder
// and capsule one unit across (the last two two units tall), a 10 x 10 ground plane facing up
// and a unit quad in the xy plane. Plane and quad are seen from both sides.
Mesh MakeShape(engine::PrimitiveShape shape);

// A character's body as skinned renderers draw it until meshes are loaded: a gorilla figure
// (body, head, long arms on their knuckles, short legs) filling the same space as the capsule,
// facing +z.
Mesh MakeFigure();

}  // namespace render
