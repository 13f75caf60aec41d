#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/nav/detail/detour_mesh.h"

namespace engine {

namespace {
constexpr size_t kCacheSize = 4;
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 16;
constexpr int kFullPlansPerUpdate = 4;
// A path whose end was only adjusted is planned afresh after this long.
constexpr float kReplanAfter = 1.0f;
// How far a destination may move for the path's end to follow it without a new plan.
constexpr float kRetargetReach = 4.0f;
// Search boxes (half sizes) for the mesh under an agent and near a destination.
constexpr Vector3 kPlaceExtents{2, 4, 2};
constexpr Vector3 kTargetExtents{5, 20, 5};
constexpr Vector3 kFarTargetExtents{50, 200, 50};
// A destination that moved less than this since its polygon was searched for keeps that polygon.
constexpr float kSnapReuse = 0.25f;
}  // namespace

NavMesh::Impl::Impl(Engine& e) : engine(e) {
  // Any flag will do and none excludes, which leaves out just the polygons that Bake gave no flag.
  filter.setIncludeFlags(0xffff);
  filter.setExcludeFlags(0);
}

NavMesh::NavMesh(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
NavMesh::~NavMesh() = default;

const NavMeshBakeSettings& NavMesh::settings() const {
  return impl_->settings;
}

void NavMesh::SetSettings(const NavMeshBakeSettings& settings) {
  impl_->settings = settings;
  Invalidate();
}

bool NavMesh::Build() {
  return impl_->EnsureBuilt();
}
void NavMesh::Invalidate() {
  impl_->bound = false;
}
bool NavMesh::built() const {
  return impl_->bound && impl_->current != nullptr;
}
std::vector<Vector3> NavMesh::SurfaceTriangles() const {
  std::vector<Vector3> out;
  if (!built() || !impl_->current->mesh) return out;
  const dtNavMesh& mesh = *impl_->current->mesh;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    auto corner = [tile](unsigned short v) {
      const float* p = &tile->verts[v * 3];
      return Vector3{p[0], p[1], p[2]};
    };
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      for (int j = 2; j < poly.vertCount; ++j) {
        out.push_back(corner(poly.verts[0]));
        out.push_back(corner(poly.verts[j - 1]));
        out.push_back(corner(poly.verts[j]));
      }
    }
  }
  return out;
}
int NavMesh::bakeCount() const {
  return impl_->bakes;
}

// The cache is kept, so a scene that is loaded again can find its mesh by hash.
void NavMesh::SceneUnloading(Scene&) {
  impl_->bound = false;
  impl_->current.reset();
  impl_->bakedFile.reset();
  impl_->checkBakedFile = false;
}

bool NavMesh::Impl::EnsureBuilt() {
  if (bound) return current != nullptr;
  // Set before the outcome is known: a scene without walkable ground gives null, and it isn't
  // gathered and baked again until something clears the flag.
  bound = true;
  const NavBakeInput input = GatherStaticGeometry(engine);
  const uint64_t hash = input.Hash(settings);
  currentHash = hash;
  for (auto it = cache.begin(); it != cache.end(); ++it)
    if (it->hash == hash) {
      // Moves the hit to the front, as the eviction in Remember expects. Splicing leaves the
      // iterator valid, so it can be read afterwards.
      cache.splice(cache.begin(), cache, it);
      current = it->mesh;
      currentFromFile = it->fromFile;
      return current != nullptr;
    }
  // A scene with nothing to walk on needs no baked file.
  const bool nothingToBake = input.triangles.empty() && input.solids.empty();
  // Reached when no cached mesh matches, not even the one UseBakedFile stored. The exchange limits
  // the warning to one per UseBakedFile. An empty problem text means the file was readable but its
  // hash is not this scene's.
  if (bakedFile && std::exchange(warnIfBaked, false) && !nothingToBake)
    engine.log().Warning("navigation mesh '" + bakedFile->generic_string() + "' " +
                         (bakedFileProblem.empty() ? "is out of date" : bakedFileProblem) +
                         "; baking the scene's mesh now (bake it ahead with bake-nav)");
  current = Bake(input, settings);
  currentFromFile = false;
  ++bakes;
  // A null result is remembered too, which spares a second fruitless bake of the same input.
  Remember(hash, current, false);
  return current != nullptr;
}

// Keeps one entry per hash, the newest in front, and drops the one unused for longest. A dropped
// mesh lives on while `current` or an agent's record shares it.
void NavMesh::Impl::Remember(uint64_t hash, std::shared_ptr<BakedNavMesh> mesh, bool fromFile) {
  cache.remove_if([hash](const Cached& c) { return c.hash == hash; });
  cache.push_front({hash, std::move(mesh), fromFile});
  if (cache.size() > kCacheSize) cache.pop_back();
}

// The baked file sits beside the scene: "levels/dock.scene" gives "levels/dock.nav".
std::filesystem::path NavMesh::BakedFileFor(const std::filesystem::path& sceneFile) {
  std::filesystem::path file = sceneFile;
  file.replace_extension(".nav");
  return file;
}

void NavMesh::UseBakedFile(const std::filesystem::path& file) {
  Impl& n = *impl_;
  n.bakedFile = file;
  n.bakedFileProblem.clear();
  // The mesh goes into the cache under the hash stored in the file, so EnsureBuilt picks it up
  // just when the live scene and settings hash the same. A file that is out of date is thus passed
  // over without a separate check.
  if (std::optional<BakedFile> baked = ReadBakedFile(file, n.bakedFileProblem))
    n.Remember(baked->inputHash, baked->mesh, true);
  n.bound = false;
  n.checkBakedFile = true;
  n.warnIfBaked = true;
}

const std::optional<std::filesystem::path>& NavMesh::bakedFile() const {
  return impl_->bakedFile;
}

bool NavMesh::builtFromFile() const {
  return built() && impl_->currentFromFile;
}

bool NavMesh::WriteBakedFile(const std::filesystem::path& file) {
  Impl& n = *impl_;
  // Also brings currentHash up to date and rules out a null mesh, both needed by the next line.
  if (!n.EnsureBuilt()) return false;
  // Qualified because the member of the same name would hide the free function.
  return engine::WriteBakedFile(file, n.currentHash, *n.current);
}

// Gathers the live geometry on each call and builds nothing.
uint64_t NavMesh::InputHash() {
  return GatherStaticGeometry(impl_->engine).Hash(impl_->settings);
}

bool NavMesh::Impl::FindNearest(Vector3 point, Vector3 extents, dtPolyRef& ref,
                                Vector3& nearest) const {
  ref = 0;
  if (!current) return false;
  const dtStatus status =
      current->query->findNearestPoly(Ptr(point), Ptr(extents), &filter, &ref, Ptr(nearest));
  // A search that finds nothing in the box still succeeds, with ref left at 0, so both are tested.
  return dtStatusSucceed(status) && ref != 0;
}

bool NavMesh::Impl::SnapTarget(Vector3 point, dtPolyRef& ref, Vector3& nearest) const {
  return FindNearest(point, kTargetExtents, ref, nearest) ||
         FindNearest(point, kFarTargetExtents, ref, nearest);
}

// As above, for an agent's destination: a destination that moved only a little since the last
// search keeps its polygon, and only the nearest point on it is worked out again.
bool NavMesh::Impl::SnapTarget(AgentRecord& r, Vector3 point, dtPolyRef& ref,
                               Vector3& nearest) const {
  if (r.snapRef != 0 && r.mesh == current && current &&
      Vector3::Distance(point, r.snapAsked) < kSnapReuse &&
      dtStatusSucceed(
          current->query->closestPointOnPoly(r.snapRef, Ptr(point), Ptr(nearest), nullptr))) {
    ref = r.snapRef;
    return true;
  }
  r.snapRef = 0;
  if (!SnapTarget(point, ref, nearest)) return false;
  r.snapAsked = point;
  r.snapRef = ref;
  r.snapPoint = nearest;
  return true;
}

std::optional<Vector3> NavMesh::SamplePosition(Vector3 point, float maxDistance) {
  if (!impl_->EnsureBuilt()) return std::nullopt;
  dtPolyRef ref;
  Vector3 nearest;
  if (!impl_->FindNearest(point, {maxDistance, maxDistance, maxDistance}, ref, nearest))
    return std::nullopt;
  // The search box reaches further at its corners than maxDistance. With a limit of 2, a point off
  // by (1.5, 1.5, 0) is inside the box but 2.12 away, and is refused.
  if (Vector3::Distance(nearest, point) > maxDistance) return std::nullopt;
  return nearest;
}

std::optional<std::vector<Vector3>> NavMesh::CalculatePath(Vector3 from, Vector3 to) {
  Impl& n = *impl_;
  if (!n.EnsureBuilt()) return std::nullopt;
  dtPolyRef start, end;
  Vector3 a, b;
  // The start must be close to the mesh, while the end may snap from far off.
  if (!n.FindNearest(from, kPlaceExtents, start, a) || !n.SnapTarget(to, end, b))
    return std::nullopt;
  std::vector<dtPolyRef> polys(kMaxPath);
  int count = 0;
  n.current->query->findPath(start, end, Ptr(a), Ptr(b), &n.filter, polys.data(), &count, kMaxPath);
  if (count == 0) return std::nullopt;
  // The end wasn't reached, and findPath gave the way to the polygon it found nearest. The end
  // point is pulled onto that polygon, since the straight path must finish inside the last one.
  if (polys[static_cast<size_t>(count - 1)] != end)
    n.current->query->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], Ptr(b), Ptr(b),
                                         nullptr);
  std::vector<Vector3> corners(kMaxPath);
  int ncorners = 0;
  // Detour writes packed floats, three per corner, straight into the Vector3 array.
  n.current->query->findStraightPath(Ptr(a), Ptr(b), polys.data(), count, Ptr(corners[0]), nullptr,
                                     nullptr, &ncorners, kMaxPath);
  corners.resize(static_cast<size_t>(ncorners));
  return corners;
}

// ---------------------------------------------------------------------------------------------
// Agents

// Puts the agent on the mesh at the point nearest `position` (the object's origin).
bool NavMesh::Impl::Place(AgentRecord& r, Vector3 position) {
  NavMeshAgent& agent = *r.agent;
  if (!EnsureBuilt()) return false;
  dtPolyRef ref;
  Vector3 onMesh;
  if (!FindNearest(position - Vector3{0, agent.baseOffset(), 0}, kPlaceExtents, ref, onMesh))
    return false;
  r.mesh = current;
  r.corridor.reset(ref, Ptr(onMesh));
  r.measured = false;
  r.snapRef = 0;
  r.written = onMesh + Vector3{0, agent.baseOffset(), 0};
  agent.transform().SetPosition(r.written);
  return true;
}

void NavMesh::Add(NavMeshAgent& agent) {
  if (agent.worldId_ != 0) return;
  Impl& n = *impl_;
  auto r = std::make_unique<AgentRecord>();
  r->id = n.nextId++;
  r->agent = Ref<NavMeshAgent>(agent);
  r->corridor.init(kMaxPath);
  agent.worldId_ = r->id;
  agent.record_ = r.get();
  n.agents.emplace(r->id, std::move(r));
}

void NavMesh::Remove(NavMeshAgent& agent) {
  impl_->agents.erase(agent.worldId_);
  agent.worldId_ = 0;
  agent.record_ = nullptr;
}

bool NavMesh::SetDestination(NavMeshAgent& agent, Vector3 target) {
  Impl& n = *impl_;
  AgentRecord* r = agent.record_;
  if (!r) return false;
  if (r->mesh != n.current || !n.bound) {
    if (!n.EnsureBuilt()) return false;
    if (r->mesh != n.current && !n.Place(*r, agent.transform().position())) return false;
  }
  const Vector3 asked = r->requested ? r->requestTarget : r->destination;
  if ((r->requested || r->hasPath) && Approximately(asked, target, 1e-3f)) return true;
  dtPolyRef ref;
  Vector3 onMesh;
  if (!n.SnapTarget(*r, target, ref, onMesh)) return false;
  r->requested = true;
  r->requestTarget = target;
  return true;
}

void NavMesh::ResetPath(NavMeshAgent& agent) {
  AgentRecord* r = agent.record_;
  if (!r) return;
  r->requested = false;
  r->hasPath = false;
  r->remaining = 0;
  r->measured = false;
  if (r->mesh) r->corridor.reset(r->corridor.getFirstPoly(), r->corridor.getPos());
}

bool NavMesh::Warp(NavMeshAgent& agent, Vector3 position) {
  Impl& n = *impl_;
  AgentRecord* r = agent.record_;
  if (!r) return false;
  r->requested = false;
  r->hasPath = false;
  r->remaining = 0;
  r->velocity = {};
  return n.Place(*r, position);
}

void NavMesh::Halt(NavMeshAgent& agent) {
  if (AgentRecord* r = agent.record_) r->velocity = {};
}

NavMesh::AgentStatus NavMesh::Status(const NavMeshAgent& agent) const {
  AgentStatus s;
  if (!agent.record_) return s;
  const AgentRecord& r = *agent.record_;
  s.onNavMesh = r.mesh != nullptr;
  s.pathPending = r.requested && !r.hasPath;
  s.hasPath = r.hasPath;
  s.remainingDistance =
      s.pathPending ? std::numeric_limits<float>::infinity() : (r.hasPath ? r.remaining : 0.0f);
  s.velocity = r.velocity;
  s.destination = r.requested ? r.requestTarget
                  : r.hasPath ? r.destination
                              : agent.transform().position();
  s.steeringTarget = r.hasPath ? r.steering : agent.transform().position();
  return s;
}

// A destination that moved a little: the corridor's end follows it, when it can be reached by a
// short walk over the mesh from the old end.
bool NavMesh::Impl::Retarget(AgentRecord& r) {
  if (!r.hasPath || r.sinceFullPlan >= kReplanAfter ||
      Vector3::Distance(r.requestTarget, r.destination) > kRetargetReach)
    return false;
  // A destination out of reach stays so for a small move: the path to the nearest reachable
  // point is kept until the next full plan is due, instead of searching the whole mesh again
  // every frame.
  if (r.partial) {
    r.requested = false;
    r.destination = r.requestTarget;
    r.adjusted = true;
    return true;
  }
  dtPolyRef ref;
  Vector3 target;
  if (!SnapTarget(r, r.requestTarget, ref, target)) return false;
  const int pathCount = r.corridor.getPathCount();
  const dtPolyRef lastPoly = r.corridor.getLastPoly();
  if (!r.corridor.moveTargetPosition(Ptr(target), current->query, &filter)) return false;
  const Vector3 reached{r.corridor.getTarget()[0], r.corridor.getTarget()[1],
                        r.corridor.getTarget()[2]};
  r.target = reached;
  // The end moved within the corridor's last polygon: the corners before it stay (Measure).
  if (r.corridor.getPathCount() != pathCount || r.corridor.getLastPoly() != lastPoly)
    r.measured = false;
  // Blocked on the way: the path ends where the walk stopped until a full plan is made.
  if (!Approximately(reached, target, 0.01f) || r.corridor.getLastPoly() != ref) return false;
  r.requested = false;
  r.destination = r.requestTarget;
  r.adjusted = true;
  return true;
}

// A path from where the agent stands to the reachable point nearest `to`.
void NavMesh::Impl::Plan(AgentRecord& r, Vector3 to) {
  r.sinceFullPlan = 0;
  r.adjusted = false;
  r.measured = false;
  dtPolyRef end;
  Vector3 target;
  if (!SnapTarget(r, to, end, target)) {
    r.hasPath = false;
    return;
  }
  const Vector3 from{r.corridor.getPos()[0], r.corridor.getPos()[1], r.corridor.getPos()[2]};
  // A destination on another island cannot be reached: the path goes to the point of the
  // agent's island nearest it, instead of searching all the island for the nearest it can reach.
  dtPolyRef goal = end;
  Vector3 goalPoint = target;
  const uint32_t island = current->IslandOf(r.corridor.getFirstPoly());
  if (island != BakedNavMesh::kNoIsland && current->IslandOf(end) != island)
    NearestInIsland(*current, filter, island, target, goal, goalPoint);
  if (goal == 0) {
    goal = end;
    goalPoint = target;
  }
  std::vector<dtPolyRef> polys(kMaxPath);
  int count = 0;
  // One polygon fewer than the corridor holds: Detour's corridor refuses a full path (it asserts).
  current->query->findPath(r.corridor.getFirstPoly(), goal, Ptr(from), Ptr(goalPoint), &filter,
                           polys.data(), &count, kMaxPath - 1);
  if (count == 0) {
    r.hasPath = false;
    return;
  }
  r.partial = polys[static_cast<size_t>(count - 1)] != end;
  if (r.partial)
    current->query->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], Ptr(target),
                                       Ptr(target), nullptr);
  r.corridor.setCorridor(Ptr(target), polys.data(), count);
  r.target = target;
  r.hasPath = true;
}

// Remaining distance and steering target, from the corners of the corridor. While the agent
// walks straight towards the first corner over the polygon it was measured from, and the corridor
// is the same, the corners stay: only the distance to the first one changes.
void NavMesh::Impl::Measure(AgentRecord& r) {
  if (!r.hasPath) {
    r.measured = true;
    r.remaining = 0;
    return;
  }
  const Vector3 position{r.corridor.getPos()[0], r.corridor.getPos()[1], r.corridor.getPos()[2]};
  if (r.measured && r.corridor.getFirstPoly() == r.measuredFrom &&
      r.corridor.getPathCount() == r.measuredPathCount &&
      Vector3::Distance(position, r.steering) > 0.1f) {
    // The end moved a little (Retarget): only the last leg, to the end, changes.
    if (!Approximately(r.target, r.measuredTarget, 1e-4f)) {
      if (r.steeringIsEnd) {
        r.steering = r.target;
      } else {
        r.beyondSteering += Vector3::Distance(r.tailFrom, r.target) -
                            Vector3::Distance(r.tailFrom, r.measuredTarget);
      }
      r.measuredTarget = r.target;
    }
    r.remaining = Vector3::Distance(position, r.steering) + r.beyondSteering;
    return;
  }
  r.measured = true;
  r.measuredFrom = r.corridor.getFirstPoly();
  r.measuredPathCount = r.corridor.getPathCount();
  r.measuredTarget = r.target;
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  const int n = r.corridor.findCorners(corners, flags, refs, kMaxCorners, current->query, &filter);
  Vector3 at{r.corridor.getPos()[0], r.corridor.getPos()[1], r.corridor.getPos()[2]};
  float total = 0;
  r.steering = r.target;
  for (int i = 0; i < n; ++i) {
    const Vector3 c{corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
    if (i == 0) r.steering = c;
    total += Vector3::Distance(at, c);
    at = c;
  }
  const bool endIsCorner = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
  if (!endIsCorner) total += Vector3::Distance(at, r.target);
  r.remaining = total;
  r.beyondSteering = total - Vector3::Distance(position, r.steering);
  // Where the last leg starts: the corner before the end, or the last corner found.
  r.steeringIsEnd = n == 0 || (endIsCorner && n == 1);
  if (endIsCorner && n >= 2)
    r.tailFrom = {corners[(n - 2) * 3], corners[(n - 2) * 3 + 1], corners[(n - 2) * 3 + 2]};
  else
    r.tailFrom = at;
}

// Agents take up their requests: a small move of the destination adjusts the path's end; other
// requests (and paths adjusted for a while) get a full plan, a few per update in turn, while the
// others keep to the path they have.
void NavMesh::Update(double dt) {
  Impl& n = *impl_;
  // Done before the check for agents, so that a scene without any still builds its mesh and
  // reports a bad file.
  if (n.checkBakedFile) {
    n.checkBakedFile = false;
    n.EnsureBuilt();
  }
  if (n.agents.empty()) return;
  n.EnsureBuilt();
  std::vector<AgentRecord*> order;
  order.reserve(n.agents.size());
  for (auto& [id, record] : n.agents)
    order.push_back(record.get());
  // The start shifts by one per update. With a fixed start, the first agents could use up the
  // plans each time and the last would wait. The list is not empty here, so the modulo is valid.
  const size_t start = n.rotation++ % order.size();
  std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(start), order.end());

  int plans = kFullPlansPerUpdate;
  for (AgentRecord* record : order) {
    AgentRecord& r = *record;
    NavMeshAgent* agent = r.agent.get();
    if (!agent || !agent->isActiveAndEnabled()) continue;
    const Vector3 position = agent->transform().position();
    // `written` holds what Place or Move last stored, so a difference means that something else
    // moved the object.
    if (r.mesh != n.current || !Approximately(position, r.written, 1e-3f)) {
      // New mesh, or moved by game code: stand on the mesh where it is now, same destination.
      const bool hadPath = r.hasPath;
      // Placing resets the corridor. With this cleared, Retarget refuses and a full plan follows.
      r.hasPath = false;
      if (!n.current || !n.Place(r, position)) {
        // A null mesh differs from any existing one, so placing is tried again in the next update.
        r.mesh = nullptr;
        continue;
      }
      // A newer request must not be overwritten by the old destination.
      if (hadPath && !r.requested) {
        r.requested = true;
        r.requestTarget = r.destination;
      }
    }
    r.sinceFullPlan += static_cast<float>(dt);
    // Retarget is tried first since it uses none of the plans. With none left, the request stays
    // for a later update.
    if (r.requested && !n.Retarget(r) && plans > 0) {
      --plans;
      r.requested = false;
      r.destination = r.requestTarget;
      n.Plan(r, r.requestTarget);
    } else if (!r.requested && r.adjusted && r.sinceFullPlan >= kReplanAfter && plans > 0) {
      // The destination is unchanged; this replaces a path bent by Retarget with a freshly
      // searched one.
      --plans;
      n.Plan(r, r.destination);
    }
    // Move needs the remaining distance and the steering point. It measures again itself after a
    // step, so this covers paths changed since then.
    if (!r.measured) n.Measure(r);
    // Runs without a path too, so that an agent still in motion slows down.
    n.Move(r, *agent, static_cast<float>(dt));
  }
}

}  // namespace engine
