#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

using engine::GameObject;
using engine::NavMeshAgent;
using engine::Ref;
using engine::Vector3;

namespace {

// The box is centred on the object and size is its full extent, so a centre at y = -0.5 with
// height 1 puts the top at y = 0.
GameObject& Block(engine::Scene& s, const char* name, Vector3 center, Vector3 size) {
  GameObject& o = s.CreateObject(name);
  o.transform().SetPosition(center);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
  return o;
}

// Ground 40 x 40 with its top at y = 0, and a wall across the middle from z = -10 to z = 10.
void Town(engine::Scene& s) {
  Block(s, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  Block(s, "Wall", {0, 1.5f, 0}, {2, 3, 20});
  // Neither a body nor a trigger is an obstacle.
  Block(s, "Zone", {10, 0.5f, -12}, {4, 1, 4})
      .GetComponent<engine::BoxCollider>()
      ->SetIsTrigger(true);
  Block(s, "Car", {-10, 0.5f, 12}, {2, 1, 4})
      .AddComponent<engine::Rigidbody>()
      .SetIsKinematic(true);
  // The wall covers x from -1 to 1, so it lies between the agent at x = -10 and goals on the far
  // side.
  GameObject& cop = s.CreateObject("Cop");
  cop.transform().SetPosition({-10, 0, 0});
  cop.AddComponent<NavMeshAgent>();
}

class NavAgents : public ::testing::Test {
 protected:
  NavAgents() {
    engine.scenes().AddToBuild("Town", Town);
    engine.scenes().LoadScene("Town");
    // The scene is built during this frame, so the cop can't be looked up any earlier.
    engine.Frame();
    cop = engine.Find("Cop");
    agent = cop->GetComponent<NavMeshAgent>();
  }
  Vector3 Position() const { return cop->transform().position(); }
  // Distance on the ground plane (the mesh lies up to a voxel above the ground).
  float FlatDistance(Vector3 to) const {
    Vector3 d = Position() - to;
    return Vector3{d.x, 0, d.z}.magnitude();
  }

  engine::Engine engine;
  Ref<GameObject> cop;
  NavMeshAgent* agent = nullptr;
};

TEST_F(NavAgents, ReachesTheDestinationAroundTheObstacle) {
  const Vector3 goal{10, 0, 0};
  ASSERT_TRUE(agent->SetDestination(goal));
  // Asks the mesh directly for the same route, while the agent's own path is still waiting for a
  // frame. The corners are used again at the end to check the facing.
  auto corners = engine.Service<engine::NavMesh>().CalculatePath(Position(), goal);
  ASSERT_TRUE(corners);
  EXPECT_GT(corners->size(), 2u) << "the straight line is blocked";

  for (int frame = 0; frame < 60 * 20; ++frame) {
    engine.Frame();
    const Vector3 p = Position();
    // Checked on every frame, because the final position alone would not show a shortcut through
    // the wall. The limits are half the wall's size, 1 by 10.
    ASSERT_FALSE(std::fabs(p.x) < 1.0f && std::fabs(p.z) < 10.0f)
        << "inside the wall at " << p.x << ", " << p.z;
  }
  EXPECT_LT(FlatDistance(goal), 0.05f);
  EXPECT_NEAR(Position().y, 0, 0.15f);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  // Arriving does not clear the path. ResetPath does that.
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LT(agent->remainingDistance(), 0.05f);
  // Facing the way it went: the last leg runs towards the goal from the wall's end.
  EXPECT_GT(Vector3::Dot(cop->transform().forward(),
                         (goal - corners->at(corners->size() - 2)).normalized()),
            0.9f);
}

class NavStoppingDistance : public NavAgents, public ::testing::WithParamInterface<float> {};

TEST_P(NavStoppingDistance, AgentComesToRestThatFarShortOfTheEnd) {
  const float stop = GetParam();
  agent->SetStoppingDistance(stop);
  const Vector3 goal{-10, 0, -15};  // in the open, 15 straight ahead
  ASSERT_TRUE(agent->SetDestination(goal));
  engine.AdvanceSeconds(10);
  // With a stop of 5 the agent should rest near z = -10, 5 short of the goal. This bounds the
  // error on both sides, while the remaining distance is only capped from above.
  EXPECT_NEAR(FlatDistance(goal), stop, 0.2f);
  EXPECT_LE(agent->remainingDistance(), stop + 0.01f);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
}

INSTANTIATE_TEST_SUITE_P(Distances, NavStoppingDistance, ::testing::Values(0.0f, 2.0f, 5.0f));

TEST_F(NavAgents, OnlyStaticCollidersShapeTheMesh) {
  engine::NavMesh& nav = engine.Service<engine::NavMesh>();
  // The car is 2 wide, so if it had cut a hole the nearest ground would be 1 away, out of reach of
  // the 0.3 search.
  EXPECT_TRUE(nav.SamplePosition({-10, 0, 12}, 0.3f)) << "ground under the car";
  EXPECT_TRUE(nav.SamplePosition({10, 0, -12}, 0.3f)) << "ground in the trigger zone";
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.3f)) << "the wall's footprint";
  // The ground ends at z = 20, so this point is above it, yet the walkable area stops more than
  // 0.3 short of the point.
  EXPECT_FALSE(nav.SamplePosition({-10, 0, 19.9f}, 0.3f))
      << "the ground's edge, less the agent's radius";
}

TEST_F(NavAgents, PathIsPendingUntilTheNextNavigationUpdate) {
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->hasPath());
  // While the first path is pending the distance is infinite, so a test for "close enough" can't
  // pass too early. With no path at all it is 0, as after ResetPath.
  EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
  engine.Frame();
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  // The straight distance is 20 and the wall blocks it, so the way round must be longer.
  EXPECT_GT(agent->remainingDistance(), 20.0f);
  EXPECT_GT(agent->velocity().magnitude(), 0.0f);
  // A new destination for an agent already under way: it keeps going while the path is redone.
  ASSERT_TRUE(agent->SetDestination({10, 0, 5}));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->SetDestination({500, 0, 500})) << "nowhere near the mesh";
}

// The wall's top is walkable but out of reach from the ground: the agent goes round the wall to
// the ground nearest the destination (on the far side, whose foot is nearer) and waits there.
TEST_F(NavAgents, ADestinationOutOfReachBringsTheAgentToTheNearestGroundItCanReach) {
  const Vector3 onTheWall{0.4f, 3, 6};
  ASSERT_TRUE(agent->SetDestination(onTheWall));
  engine.AdvanceSeconds(15);
  EXPECT_NEAR(Position().x, 1.7f, 0.4f);
  EXPECT_NEAR(Position().z, 6, 0.3f);
  EXPECT_NEAR(Position().y, 0, 0.15f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  // The destination moving along the top takes the agent along the wall's foot.
  ASSERT_TRUE(agent->SetDestination({0.4f, 3, -6}));
  engine.AdvanceSeconds(15);
  EXPECT_NEAR(Position().x, 1.7f, 0.4f);
  EXPECT_NEAR(Position().z, -6, 0.3f);
}

TEST_F(NavAgents, StandsStillAtTimeScaleZero) {
  ASSERT_TRUE(agent->SetDestination({-10, 0, -15}));
  engine.AdvanceSeconds(1);
  const Vector3 before = Position();
  // No game time passes at scale 0, so 60 frames move nothing. The path survives, and the agent
  // walks on without a new destination once the scale is back at 1.
  engine.time().SetTimeScale(0);
  engine.StepFrames(60);
  EXPECT_EQ(Position(), before);
  engine.time().SetTimeScale(1);
  engine.StepFrames(10);
  EXPECT_LT(Position().z, before.z - 0.1f);
}

TEST_F(NavAgents, StopResumeAndResetPath) {
  ASSERT_TRUE(agent->SetDestination({-10, 0, -15}));
  engine.AdvanceSeconds(1);
  // Stopping clears the velocity at once but keeps the path, so Resume needs no new destination.
  // ResetPath below drops the path and lets the agent brake over the following frames.
  agent->Stop();
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  const Vector3 stoppedAt = Position();
  engine.AdvanceSeconds(1);
  EXPECT_EQ(Position(), stoppedAt);
  EXPECT_TRUE(agent->hasPath());

  agent->Resume();
  engine.AdvanceSeconds(0.5);
  EXPECT_LT(Position().z, stoppedAt.z - 0.1f);

  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  engine.AdvanceSeconds(2);
  EXPECT_EQ(agent->velocity(), Vector3::zero()) << "brakes to a stop";
  EXPECT_GT(Position().z, -14.0f);
}

TEST_F(NavAgents, TurnsTowardsItsTravelAtItsAngularSpeed) {
  agent->SetAngularSpeed(90);
  // High acceleration gets the agent moving almost at once, so the angular speed decides the
  // heading measured below.
  agent->SetAcceleration(100);
  ASSERT_TRUE(agent->SetDestination({-18, 0, 0}));  // due -x: a quarter turn from facing +z
  engine.AdvanceSeconds(0.5);
  // 90 degrees a second for half a second is 45, turned from 0 towards -x, so the angle reads 315.
  // After one more second it rests at 270 rather than turning past it.
  EXPECT_NEAR(cop->transform().eulerAngles().y, 360 - 45, 4);
  engine.AdvanceSeconds(1);
  EXPECT_NEAR(cop->transform().eulerAngles().y, 270, 0.5f);
}

TEST(NavMeshBake, ReloadingASceneFindsItsMeshWithoutBaking) {
  engine::Engine engine;
  engine.scenes().AddToBuild("Town", Town);
  engine.scenes().AddToBuild("Square", [](engine::Scene& s) {
    Block(s, "Ground", {0, -0.5f, 0}, {30, 1, 30});
    s.CreateObject("Cop").AddComponent<NavMeshAgent>();
  });
  engine::NavMesh& nav = engine.Service<engine::NavMesh>();
  for (const char* scene : {"Town", "Town", "Square", "Town"}) {
    engine.scenes().LoadScene(scene);
    // The first frame performs the load and the second gives navigation an update in the new
    // scene.
    engine.StepFrames(2);
    EXPECT_TRUE(engine.Find("Cop")->GetComponent<NavMeshAgent>()->isOnNavMesh()) << scene;
    EXPECT_TRUE(nav.built());
  }
  // Four loads but two different layouts: the second and fourth find the town's mesh again, even
  // with the square loaded in between.
  EXPECT_EQ(nav.bakeCount(), 2);
}

}  // namespace

namespace {

// The surface a tool draws, once the mesh is there: triangles on the ground's top and on the
// wall's, nothing at ground level inside the wall's footprint.
TEST_F(NavAgents, SurfaceTrianglesCoverTheGroundAroundTheWall) {
  engine::NavMesh& nav = engine.Service<engine::NavMesh>();
  nav.Invalidate();
  EXPECT_TRUE(nav.SurfaceTriangles().empty());
  ASSERT_TRUE(nav.Build());
  const std::vector<Vector3> triangles = nav.SurfaceTriangles();
  ASSERT_FALSE(triangles.empty());
  ASSERT_EQ(triangles.size() % 3, 0u);
  float groundArea = 0;
  for (size_t i = 0; i < triangles.size(); i += 3) {
    const Vector3 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    const Vector3 m = (a + b + c) / 3.0f;
    const bool onWall = std::abs(m.x) < 1 && std::abs(m.z) < 10;
    for (const Vector3& p : {a, b, c}) {
      EXPECT_NEAR(p.y, onWall ? 3 : 0, 0.5f) << m.x << "," << m.z;
      EXPECT_LE(std::abs(p.x), 20.0f);
      EXPECT_LE(std::abs(p.z), 20.0f);
    }
    if (!onWall) groundArea += Vector3::Cross(b - a, c - a).magnitude() / 2;
  }
  // The ground less the wall's footprint and the agent's margins.
  EXPECT_GT(groundArea, 1000.0f);
  EXPECT_LT(groundArea, 1600.0f);
}

}  // namespace
