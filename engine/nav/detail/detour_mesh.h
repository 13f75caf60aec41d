#pragma once

// Inside of the navigation system; only engine/nav sources include this (it brings in Detour).

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine {

inline const float* Ptr(const Vector3& v) {
  return &v.x;
}
inline float* Ptr(Vector3& v) {
  return &v.x;
}

// A baked mesh and its query object.
struct BakedNavMesh {
  BakedNavMesh() = default;
  BakedNavMesh(const BakedNavMesh&) = delete;
  BakedNavMesh& operator=(const BakedNavMesh&) = delete;
  ~BakedNavMesh();

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
};

// What a mesh is baked from, in world space: the surfaces of the colliders, and their solid
// insides (the ground under a building is no floor).
struct NavBakeInput {
  struct Solid {
    std::vector<float> footprint;  // x, y, z per corner of the convex outline seen from above
    float bottom = 0, top = 0;
  };
  std::vector<float> vertices;  // x, y, z
  std::vector<int> triangles;   // three vertex indices each
  std::vector<Solid> solids;
  uint64_t Hash(const NavMeshBakeSettings& settings) const;
};

NavBakeInput GatherStaticGeometry(Engine& engine);
// Null when nothing walkable came out.
std::shared_ptr<BakedNavMesh> Bake(const NavBakeInput& input, const NavMeshBakeSettings& settings);

struct AgentRecord {
  uint64_t id = 0;
  Ref<NavMeshAgent> agent;
  dtPathCorridor corridor;
  std::shared_ptr<BakedNavMesh> mesh;  // the mesh the corridor lies on; null until placed
  bool requested = false;
  Vector3 requestTarget;  // as asked
  bool hasPath = false;
  Vector3 destination;  // as asked, for the last request taken up
  Vector3 target;       // the end of the path, on the mesh
  Vector3 velocity;
  Vector3 written;  // the position the agent last gave its transform
  float remaining = 0;
  Vector3 steering;
  bool measured = false;    // remaining and steering are up to date
  bool adjusted = false;    // the path's end was moved since its full plan
  float sinceFullPlan = 0;  // seconds since that plan
};

struct NavMesh::Impl {
  explicit Impl(Engine& e);

  bool EnsureBuilt();
  AgentRecord* Find(uint64_t id);
  bool Place(AgentRecord& r, Vector3 position);
  bool FindNearest(Vector3 point, Vector3 extents, dtPolyRef& ref, Vector3& nearest) const;
  bool SnapTarget(Vector3 point, dtPolyRef& ref, Vector3& nearest) const;
  bool Retarget(AgentRecord& r);
  void Plan(AgentRecord& r, Vector3 to);
  void Measure(AgentRecord& r);
  void Move(AgentRecord& r, NavMeshAgent& agent, float dt);

  Engine& engine;
  NavMeshBakeSettings settings;
  bool bound = false;  // `current` was made for the current scene geometry
  std::shared_ptr<BakedNavMesh> current;
  struct Cached {
    uint64_t hash;
    std::shared_ptr<BakedNavMesh> mesh;
  };
  std::list<Cached> cache;  // most recently used first
  int bakes = 0;
  dtQueryFilter filter;
  std::map<uint64_t, std::unique_ptr<AgentRecord>> agents;
  uint64_t nextId = 1;
  size_t rotation = 0;  // where the next update starts handing out full plans
};

}  // namespace engine
