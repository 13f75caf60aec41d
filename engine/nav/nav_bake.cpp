// Baking: the static colliders of the live scenes as triangles, through Recast into a Detour mesh.

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/nav/detail/detour_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// The query goes first because it points into the mesh. Either may still be null when
// `MakeBakedNavMesh` gives up halfway; Detour's free functions accept that.
BakedNavMesh::~BakedNavMesh() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

namespace {

// The outline from above (convex hull of the corners) and the height range of a box's corners.
NavBakeInput::Solid SolidOf(const float* corners) {
  std::array<std::pair<float, float>, 8> points;
  NavBakeInput::Solid solid{{}, corners[1], corners[1]};
  for (size_t i = 0; i < 8; ++i) {
    points[i] = {corners[i * 3], corners[i * 3 + 2]};
    solid.bottom = std::min(solid.bottom, corners[i * 3 + 1]);
    solid.top = std::max(solid.top, corners[i * 3 + 1]);
  }
  // Sorted by x, then z, as the hull walk below needs: one pass left to right builds one side, a
  // second pass back builds the other. Popping on a cross product of 0 also drops repeated and
  // collinear points, so an upright box, whose 8 corners fall on 4 spots, yields 4 hull points.
  std::sort(points.begin(), points.end());
  auto cross = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) -
           (a.second - o.second) * (b.first - o.first);
  };
  // Room for both passes: at most 8 points from the first and 7 from the second.
  std::vector<std::pair<float, float>> hull(16);
  size_t k = 0;
  for (size_t i = 0; i < 8; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
      --k;
    hull[k++] = points[i];
  }
  // Starts at point 6, since point 7 already ends the first side. `lower` keeps that side from
  // being popped.
  for (size_t i = 7, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
      --k;
    hull[k++] = points[i];
  }
  // The second pass ends on the starting point again, so the last entry is left out. The
  // footprint's y stays 0 because the height range is passed to Recast separately.
  for (size_t i = 0; i + 1 < k; ++i)
    solid.footprint.insert(solid.footprint.end(), {hull[i].first, 0.0f, hull[i].second});
  return solid;
}

// A box as twelve triangles facing outwards (Recast reads the winding for the slope).
void AddBox(NavBakeInput& in, Vector3 center, Quaternion rotation, Vector3 half) {
  // Index of this box's first vertex; the face indices below count from it.
  const int base = static_cast<int>(in.vertices.size() / 3);
  for (int i = 0; i < 8; ++i) {
    // The bits of `i` choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
    // `kFaces` relies on this numbering.
    const Vector3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                         (i & 4) ? half.z : -half.z};
    const Vector3 p = center + rotation * corner;
    in.vertices.insert(in.vertices.end(), {p.x, p.y, p.z});
  }
  // Faces by corner index, each listed counter-clockwise seen from outside.
  static constexpr std::array<std::array<int, 4>, 6> kFaces{{
      {0, 4, 6, 2},  // -x
      {1, 3, 7, 5},  // +x
      {0, 1, 5, 4},  // -y
      {2, 6, 7, 3},  // +y
      {0, 2, 3, 1},  // -z
      {4, 5, 7, 6},  // +z
  }};
  for (const auto& f : kFaces) {
    in.triangles.insert(in.triangles.end(), {base + f[0], base + f[1], base + f[2]});
    in.triangles.insert(in.triangles.end(), {base + f[0], base + f[2], base + f[3]});
  }
  in.solids.push_back(SolidOf(&in.vertices[static_cast<size_t>(base) * 3]));
}

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Every collider is baked as a box, so this gives the half size of the box around the shape before
// rotation. A capsule's height includes its round ends: radius 0.5 and height 2 along y, at scale
// (1, 2, 1), give (0.5, 2, 0.5). One shorter than its diameter counts as a sphere.
Vector3 HalfExtents(const Collider& c) {
  const ColliderShape& s = c.shape();
  const Vector3 scale = Abs(c.worldScale());
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return Abs(Vector3::Scale(s.size, scale)) * 0.5f;
    case ColliderShape::Kind::Sphere: {
      const float r = std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z});
      return {r, r, r};
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(s.direction, 0, 2);
      const float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
      const float across = axis == 0   ? std::max(scale.y, scale.z)
                           : axis == 1 ? std::max(scale.x, scale.z)
                                       : std::max(scale.x, scale.y);
      const float r = std::fabs(s.radius) * across;
      const float h = std::max(std::fabs(s.height) * along * 0.5f, r);
      return {axis == 0 ? h : r, axis == 1 ? h : r, axis == 2 ? h : r};
    }
  }
  return {};
}

}  // namespace

NavBakeInput GatherStaticGeometry(Engine& engine) {
  NavBakeInput in;
  for (Collider* c : engine.FindObjectsOfType<Collider>()) {
    // Only enabled, solid colliders without a rigidbody count as static scenery.
    if (!c->enabled() || c->isTrigger() || c->attachedRigidbody()) continue;
    AddBox(in, c->worldCenter(), c->worldRotation(), HalfExtents(*c));
  }
  return in;
}

// Identifies a bake by its settings and geometry. The solids are not mixed in, because `AddBox`
// derives them from the same vertices. The order of the boxes matters: the same colliders gathered
// in another order give another hash.
uint64_t NavBakeInput::Hash(const NavMeshBakeSettings& s) const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
      h = (h ^ bytes[i]) * 1099511628211ull;
  };
  // Coordinates count to a thousandth, so that the last bit of a transform's arithmetic (which may
  // differ between builds) does not make a baked file look out of date.
  auto mixQuantised = [&mix](float v) {
    const int64_t q = static_cast<int64_t>(std::llround(static_cast<double>(v) * 1000.0));
    mix(&q, sizeof(q));
  };
  mix(&kNavBakeFormat, sizeof(kNavBakeFormat));
  for (float f :
       {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
    mixQuantised(f);
  mix(&s.maxGridCells, sizeof(s.maxGridCells));
  for (float v : vertices)
    mixQuantised(v);
  mix(triangles.data(), triangles.size() * sizeof(int));
  return h;
}

namespace {
// Owners of Recast's intermediate results.
struct RecastParts {
  // Freed by the destructor, so each early return in `Bake` releases whatever was built so far.
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  RecastParts() = default;
  RecastParts(const RecastParts&) = delete;
  RecastParts& operator=(const RecastParts&) = delete;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};
}  // namespace

std::shared_ptr<BakedNavMesh> Bake(const NavBakeInput& in, const NavMeshBakeSettings& s) {
  if (in.triangles.empty()) return nullptr;
  const int nverts = static_cast<int>(in.vertices.size() / 3);
  const int ntris = static_cast<int>(in.triangles.size() / 3);

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  rcCalcBounds(in.vertices.data(), nverts, cfg.bmin, cfg.bmax);
  // Steps over y: the bounds gain a margin of one unit on each side in x and z only.
  for (int i = 0; i < 3; i += 2) {
    cfg.bmin[i] -= 1;
    cfg.bmax[i] += 1;
  }
  const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  // Large scenes get coarser cells to stay within the grid limit: an extent of 1000 with 2000
  // cells allowed raises a cell size of 0.2 to 0.5. The floor of 16 also keeps a limit of 0 from
  // dividing by zero.
  cfg.cs = std::max(s.cellSize, extent / static_cast<float>(std::max(16, s.maxGridCells)));
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // From here sizes are in cells, rounded to the cautious side: height and radius up, climb down.
  // A radius of 0.5 with 0.2 cells becomes 3 cells; a climb of 0.4 with 0.25 cell height becomes
  // 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas in cells: an isolated region under 64 cells is dropped, which is 2.56 square units at a
  // cell size of 0.2. Regions under 400 are merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastParts parts;
  if (!rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch))
    return nullptr;
  // Starts as not walkable; the marking call only sets triangles that are flat enough.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), nverts,
                          in.triangles.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, in.vertices.data(), nverts, in.triangles.data(), areas.data(),
                            ntris, *parts.solid, cfg.walkableClimb))
    return nullptr;
  // This filter must come first: it makes low obstacles walkable again, and would otherwise undo
  // what the next two remove.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid,
                                 *parts.compact))
    return nullptr;
  // Recast sees surfaces only: floors inside a solid (under a building) are taken out. A box's own
  // top stays.
  for (const NavBakeInput::Solid& solid : in.solids)
    rcMarkConvexPolyArea(&ctx, solid.footprint.data(), static_cast<int>(solid.footprint.size() / 3),
                         solid.bottom - cfg.ch, solid.top - 2 * cfg.ch, RC_NULL_AREA,
                         *parts.compact);
  // Each step reads the result of the one before, and the chain stops at the first failure.
  // Erosion comes after the solids are cut out, so agents keep their radius away from those areas
  // too.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact) ||
      !rcBuildDistanceField(&ctx, *parts.compact) ||
      !rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                       *parts.contours) ||
      !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys) ||
      !rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist,
                             cfg.detailSampleMaxError, *parts.detail))
    return nullptr;
  rcPolyMesh& pm = *parts.polys;
  if (pm.npolys == 0) return nullptr;
  // A Detour filter passes a polygon only if it shares a flag with the filter's include mask, so
  // flag 0 shuts a polygon out of queries.
  for (int i = 0; i < pm.npolys; ++i)
    pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = parts.detail->meshes;
  params.detailVerts = parts.detail->verts;
  params.detailVertsCount = parts.detail->nverts;
  params.detailTris = parts.detail->tris;
  params.detailTriCount = parts.detail->ntris;
  // Detour takes these in world units, unlike the cell counts in `cfg`.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  // Detour packs copies of the arrays into `data`, so the Recast parts may go when this function
  // returns.
  if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
  return MakeBakedNavMesh(data, size);
}

std::shared_ptr<BakedNavMesh> MakeBakedNavMesh(unsigned char* data, int size) {
  auto baked = std::make_shared<BakedNavMesh>();
  baked->mesh = dtAllocNavMesh();
  // With this flag the mesh frees `data` itself, but only once `init` has succeeded; on failure it
  // is still ours to free.
  if (!baked->mesh || dtStatusFailed(baked->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  baked->query = dtAllocNavMeshQuery();
  // No `dtFree` here: the mesh owns the data by now, and dropping `baked` releases both. 2048 is
  // the limit on search nodes per query.
  if (!baked->query || dtStatusFailed(baked->query->init(baked->mesh, 2048))) return nullptr;
  FindIslands(*baked);
  return baked;
}

}  // namespace engine
