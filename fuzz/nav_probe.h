#pragma once

// The queries the game makes on a navigation mesh (engine/nav), run across the whole of it:
// nearest polygons and points, paths and their corners, and the corridor an agent follows. The fuzz
// target and the damaged-file tests run them on every mesh the reader accepts; none may crash or
// hang, whatever the mesh holds.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <array>

#include "engine/nav/detail/detour_mesh.h"

namespace sbfuzz {

inline void ProbeNavMesh(const engine::BakedNavMesh& baked) {
  const dtNavMesh& mesh = *baked.mesh;
  dtNavMeshQuery& query = *baked.query;
  const dtMeshTile* tile = mesh.getTile(0);
  if (!tile || !tile->header) return;
  const dtMeshHeader& h = *tile->header;
  dtQueryFilter filter;
  constexpr int kSteps = 4;
  const float extents[3] = {5, 20, 5};
  std::array<dtPolyRef, kSteps * kSteps> refs{};
  std::array<std::array<float, 3>, kSteps * kSteps> points{};
  for (int i = 0; i < kSteps; ++i)
    for (int k = 0; k < kSteps; ++k) {
      const int at = i * kSteps + k;
      const float p[3] = {h.bmin[0] + (h.bmax[0] - h.bmin[0]) * (i + 0.5f) / kSteps,
                          (h.bmin[1] + h.bmax[1]) / 2,
                          h.bmin[2] + (h.bmax[2] - h.bmin[2]) * (k + 0.5f) / kSteps};
      query.findNearestPoly(p, extents, &filter, &refs[at], points[at].data());
      if (!refs[at]) continue;
      float closest[3];
      bool over = false;
      query.closestPointOnPoly(refs[at], p, closest, &over);
    }
  constexpr int kMaxPath = 64;
  for (size_t a = 0; a + 1 < refs.size(); ++a) {
    const size_t b = refs.size() - 1 - a;
    if (!refs[a] || !refs[b]) continue;
    std::array<dtPolyRef, kMaxPath> path{};
    int count = 0;
    query.findPath(refs[a], refs[b], points[a].data(), points[b].data(), &filter, path.data(),
                   &count, kMaxPath);
    std::array<float, kMaxPath * 3> corners{};
    std::array<unsigned char, kMaxPath> flags{};
    std::array<dtPolyRef, kMaxPath> cornerRefs{};
    int cornerCount = 0;
    query.findStraightPath(points[a].data(), points[b].data(), path.data(), count, corners.data(),
                           flags.data(), cornerRefs.data(), &cornerCount, kMaxPath);
    dtPathCorridor corridor;
    if (!corridor.init(kMaxPath)) continue;
    corridor.reset(refs[a], points[a].data());
    if (count > 0) corridor.setCorridor(points[b].data(), path.data(), count);
    corridor.findCorners(corners.data(), flags.data(), cornerRefs.data(), 8, &query, &filter);
    corridor.movePosition(points[b].data(), &query, &filter);
    corridor.moveTargetPosition(points[a].data(), &query, &filter);
    corridor.findCorners(corners.data(), flags.data(), cornerRefs.data(), 8, &query, &filter);
  }
}

}  // namespace sbfuzz
