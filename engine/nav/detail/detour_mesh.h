#pragma once

// Inside of the navigation system; only engine/nav sources include this (it brings in Detour).

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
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
// Changes whenever baking would give another mesh for the same input.
inline constexpr uint32_t kNavBakeFormat = 1;

struct BakedNavMesh {
  BakedNavMesh() = default;
  BakedNavMesh(const BakedNavMesh&) = delete;
  BakedNavMesh& operator=(const BakedNavMesh&) = delete;
  ~BakedNavMesh();

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;

  // The island of each polygon, per tile (FindIslands): polygons of different islands have no
  // way between them.
  static constexpr uint32_t kNoIsland = ~uint32_t{0};
  std::vector<std::vector<uint32_t>> islands;
  uint32_t IslandOf(dtPolyRef ref) const;
};

void FindIslands(BakedNavMesh& baked);
// The point of `island` nearest `point`, and its polygon; false when the island has none near.
bool NearestInIsland(const BakedNavMesh& baked, const dtQueryFilter& filter, uint32_t island,
                     Vector3 point, dtPolyRef& ref, Vector3& nearest);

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
// A mesh of one tile from Detour's data (allocated with dtAlloc), which it takes over. Null when
// Detour refuses the data, which is then freed.
std::shared_ptr<BakedNavMesh> MakeBakedNavMesh(unsigned char* data, int size);

// A baked mesh file: the Detour mesh and the hash of the input it was baked from.
struct BakedFile {
  uint64_t inputHash = 0;
  std::shared_ptr<BakedNavMesh> mesh;
};
// Empty when the file is missing or is not a baked mesh of this format; `problem` says which.
std::optional<BakedFile> ReadBakedFile(const std::filesystem::path& file, std::string& problem);
bool WriteBakedFile(const std::filesystem::path& file, uint64_t inputHash,
                    const BakedNavMesh& mesh);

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
  bool partial = false;     // that plan could not reach the destination, only near it
  float sinceFullPlan = 0;  // seconds since that plan
  // The corners of the corridor as last found, while the agent walks towards the first of them
  // over the same polygon: the distance beyond that corner, and the polygon it was found from.
  float beyondSteering = 0;
  dtPolyRef measuredFrom = 0;
  int measuredPathCount = 0;
  // The end of the path as measured, and where its last leg starts (or that the steering corner
  // is the end itself): an end that moves within the last polygon changes only that leg.
  Vector3 measuredTarget;
  Vector3 tailFrom;
  bool steeringIsEnd = false;
  // The destination's polygon and nearest point as last searched for, and the point searched
  // around: a destination that moved less than kSnapReuse since reuses them.
  Vector3 snapAsked;
  dtPolyRef snapRef = 0;
  Vector3 snapPoint;
  // The heading the agent last gave its transform, and the transform's change count after it.
  float yaw = 0;
  uint64_t yawChange = ~uint64_t{0};
};

struct NavMesh::Impl {
  explicit Impl(Engine& e);

  bool EnsureBuilt();
  void Remember(uint64_t hash, std::shared_ptr<BakedNavMesh> mesh, bool fromFile);
  bool Place(AgentRecord& r, Vector3 position);
  bool FindNearest(Vector3 point, Vector3 extents, dtPolyRef& ref, Vector3& nearest) const;
  bool SnapTarget(Vector3 point, dtPolyRef& ref, Vector3& nearest) const;
  bool SnapTarget(AgentRecord& r, Vector3 point, dtPolyRef& ref, Vector3& nearest) const;
  bool Retarget(AgentRecord& r);
  void Plan(AgentRecord& r, Vector3 to);
  void Measure(AgentRecord& r);
  void Move(AgentRecord& r, NavMeshAgent& agent, float dt);

  Engine& engine;
  NavMeshBakeSettings settings;
  bool bound = false;  // `current` was made for the current scene geometry
  std::shared_ptr<BakedNavMesh> current;
  uint64_t currentHash = 0;
  bool currentFromFile = false;
  struct Cached {
    uint64_t hash;
    std::shared_ptr<BakedNavMesh> mesh;
    bool fromFile = false;
  };
  std::list<Cached> cache;  // most recently used first
  int bakes = 0;
  dtQueryFilter filter;
  std::map<uint64_t, std::unique_ptr<AgentRecord>> agents;
  uint64_t nextId = 1;
  size_t rotation = 0;  // where the next update starts handing out full plans

  // The current scene's baked file, what was wrong with it when it was read, and whether the
  // next update still has to check it against the scene.
  std::optional<std::filesystem::path> bakedFile;
  std::string bakedFileProblem;
  bool checkBakedFile = false;
  bool warnIfBaked = false;
};

}  // namespace engine
