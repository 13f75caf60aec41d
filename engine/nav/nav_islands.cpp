// Islands of a baked mesh: the sets of polygons joined by links, so that a search can tell at once
// that a destination cannot be reached, without searching all it can reach first.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/detail/detour_mesh.h"

namespace engine {

void FindIslands(BakedNavMesh& baked) {
  const dtNavMesh& mesh = *baked.mesh;
  baked.islands.assign(static_cast<size_t>(mesh.getMaxTiles()), {});
  for (int t = 0; t < mesh.getMaxTiles(); ++t)
    if (const dtMeshTile* tile = mesh.getTile(t); tile && tile->header)
      baked.islands[static_cast<size_t>(t)].assign(static_cast<size_t>(tile->header->polyCount),
                                                   BakedNavMesh::kNoIsland);
  uint32_t next = 0;
  std::vector<dtPolyRef> open;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
      if (baked.islands[static_cast<size_t>(t)][static_cast<size_t>(i)] != BakedNavMesh::kNoIsland)
        continue;
      const uint32_t island = next++;
      baked.islands[static_cast<size_t>(t)][static_cast<size_t>(i)] = island;
      open.assign(1, base | static_cast<dtPolyRef>(i));
      while (!open.empty()) {
        const dtPolyRef ref = open.back();
        open.pop_back();
        const dtMeshTile* at = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(ref, &at, &poly);
        for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = at->links[k].next) {
          const dtPolyRef neighbour = at->links[k].ref;
          if (neighbour == 0) continue;
          unsigned int salt, it, ip;
          mesh.decodePolyId(neighbour, salt, it, ip);
          if (it >= baked.islands.size() || ip >= baked.islands[it].size()) continue;
          uint32_t& mark = baked.islands[it][ip];
          if (mark != BakedNavMesh::kNoIsland) continue;
          mark = island;
          open.push_back(neighbour);
        }
      }
    }
  }
}

uint32_t BakedNavMesh::IslandOf(dtPolyRef ref) const {
  if (ref == 0) return kNoIsland;
  unsigned int salt, it, ip;
  mesh->decodePolyId(ref, salt, it, ip);
  if (it >= islands.size() || ip >= islands[it].size()) return kNoIsland;
  return islands[it][ip];
}

// The point of `island` nearest `point`, looked for in boxes growing round it: the nearest found
// in a box is the nearest of all once it lies within the box's half size.
bool NearestInIsland(const BakedNavMesh& baked, const dtQueryFilter& filter, uint32_t island,
                     Vector3 point, dtPolyRef& ref, Vector3& nearest) {
  constexpr int kMaxPolys = 512;
  dtPolyRef polys[kMaxPolys];
  ref = 0;
  for (float reach = 8; reach <= 1024; reach *= 4) {
    const Vector3 extents{reach, reach, reach};
    int count = 0;
    baked.query->queryPolygons(Ptr(point), Ptr(extents), &filter, polys, &count, kMaxPolys);
    float best = INFINITY;
    for (int i = 0; i < count; ++i) {
      if (baked.IslandOf(polys[i]) != island) continue;
      Vector3 closest;
      if (dtStatusFailed(
              baked.query->closestPointOnPoly(polys[i], Ptr(point), Ptr(closest), nullptr)))
        continue;
      const float d = Vector3::Distance(closest, point);
      if (d < best) {
        best = d;
        ref = polys[i];
        nearest = closest;
      }
    }
    if (ref != 0 && best <= reach) return true;
  }
  return ref != 0;
}

}  // namespace engine
