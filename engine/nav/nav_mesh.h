#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/vector.h"

namespace engine {

class NavMeshAgent;

// How the navigation mesh is baked: the agent it is made for and the voxel size. Large scenes get
// coarser voxels, so that the grid never exceeds maxGridCells along its longer side.
struct NavMeshBakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  int32_t maxGridCells = 1024;
  bool operator==(const NavMeshBakeSettings&) const = default;
};

// The navigation mesh of the live scenes, on Recast/Detour, and the agents that move on it.
//
// The mesh is baked from every enabled, non-trigger collider without a rigid body (the static
// colliders): surfaces no steeper than the slope limit are walkable ground, the rest is obstacle.
// It is baked the first time something needs it in a scene, and kept by a hash of its input, so
// loading the same scene again finds it without baking. Spheres and capsules bake as their boxes.
//
// A scene can ship its mesh baked ahead, in a file beside the scene file (BakedFileFor) that
// holds the Detour mesh and the hash of the input it was baked from. UseBakedFile reads it as the
// scene loads; the first navigation update then gathers the scene's geometry and uses the file's
// mesh when the hashes agree. A missing or out-of-date file is baked then instead, with one
// warning line.
//
// Each frame (system Update, scaled time) agents take up the paths asked for since the last
// update and move along them.
class NavMesh final : public EngineSystem {
 public:
  explicit NavMesh(Engine& engine);
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavMeshBakeSettings& settings() const;
  // Applies from the next build.
  void SetSettings(const NavMeshBakeSettings& settings);

  // Makes sure the mesh of the current scene geometry is there (baked or found in the cache);
  // false when the scene has nothing walkable.
  bool Build();
  // Gathers the scene geometry again at the next need (after the static colliders changed).
  void Invalidate();
  bool built() const;
  // The walkable surface of the mesh in use, three corners a triangle; empty before it is built.
  // For tools that draw it.
  std::vector<Vector3> SurfaceTriangles() const;
  // Bakes done so far; meshes found in the cache do not count.
  int bakeCount() const;

  // "scenes/GamePlay.json" -> "scenes/GamePlay.nav".
  static std::filesystem::path BakedFileFor(const std::filesystem::path& sceneFile);
  // The baked mesh of the scene being loaded: read now, checked at the next navigation update.
  void UseBakedFile(const std::filesystem::path& file);
  // The file UseBakedFile named for the current scene, if any.
  const std::optional<std::filesystem::path>& bakedFile() const;
  // The mesh in use came from the baked file.
  bool builtFromFile() const;
  // Writes the mesh of the current geometry (baked now if need be) with its input's hash. False
  // when nothing is walkable or the file cannot be written.
  bool WriteBakedFile(const std::filesystem::path& file);
  // The hash of the current geometry and settings, as a baked file records it.
  uint64_t InputHash();

  // The nearest point of the mesh within maxDistance.
  std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance);
  // The corners of the path between two points, ending at the reachable point nearest `to`.
  std::optional<std::vector<Vector3>> CalculatePath(Vector3 from, Vector3 to);

  void Update(double dt) override;
  void SceneUnloading(Scene& scene) override;

  // Agent side: agents enter when enabled and leave when disabled.
  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Vector3 position);
  void Halt(NavMeshAgent& agent);

  struct AgentStatus {
    bool onNavMesh = false;
    bool pathPending = false;
    bool hasPath = false;
    float remainingDistance = 0;
    Vector3 velocity;
    Vector3 destination;
    Vector3 steeringTarget;
  };
  AgentStatus Status(const NavMeshAgent& agent) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
