// The chase camera and the shatter-on-contact behaviour.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/services.h"
#include "game/vehicles/driving/camera_follow_script.h"
#include "game/vehicles/driving/collision_script.h"

namespace {

using engine::Vector3;

// The members are initialised in order, so the engine must come before the objects made from it.
// The services are installed in the constructor body, once both objects exist but before the first
// frame.
struct ChaseCamera : ::testing::Test {
  ChaseCamera() { engine::InstallServices(engine); }
  engine::Engine engine;
  // A reference has to be bound at initialisation, so the lambda tags and places the car before
  // handing it over.
  engine::GameObject& player = [this]() -> engine::GameObject& {
    engine::GameObject& o = engine.CreateObject("Car");
    o.SetTag("Player");
    o.transform().SetPosition({5, 1, 20});
    return o;
  }();
  engine::GameObject& camera = engine.CreateObject("Camera");
  silverback::CameraFollowScript& follow = camera.AddComponent<silverback::CameraFollowScript>();
};

TEST_F(ChaseCamera, TakesThePlayerWhenItHasNoTargetAndMovesFromTheNextFrame) {
  // The first frame only finds the target by its tag and leaves the camera at the origin. Movement
  // starts with the second.
  engine.Frame();
  EXPECT_EQ(follow.target.get(), &player.transform());
  EXPECT_TRUE(engine::Approximately(camera.transform().position(), Vector3::zero()));
  engine.Frame();
  EXPECT_FALSE(engine::Approximately(camera.transform().position(), Vector3::zero()));
}

TEST_F(ChaseCamera, SettlesBehindAndAboveAndLooksAtTheTarget) {
  engine.AdvanceSeconds(10);
  const Vector3 at = camera.transform().position();
  // With the target at (5, 1, 20) the camera rests 10 behind it along z and 5 above it: (5, 1 + 5,
  // 20 - 10).
  EXPECT_TRUE(engine::Approximately(at, {5, 6, 10}, 1e-3f)) << at.x << " " << at.y << " " << at.z;
  const Vector3 look = (player.transform().position() - at).normalized();
  EXPECT_TRUE(engine::Approximately(camera.transform().forward(), look, 1e-4f));

  // Without rotation following, a turned target is still watched from the world's back.
  player.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  engine.AdvanceSeconds(10);
  EXPECT_TRUE(engine::Approximately(camera.transform().position(), {5, 6, 10}, 1e-3f));
}

TEST_F(ChaseCamera, EasesItsHeightAndWithRotationFollowSwingsBehindTheTarget) {
  follow.heightDamping = 2;
  // The first of the two frames goes to finding the target, so only the second one moves the
  // height.
  engine.Frame();
  engine.Frame();
  // One frame of 1/60 s moves the height a thirtieth of the way from 0 to 6.
  EXPECT_NEAR(camera.transform().position().y, 6.0f * 2 / 60, 1e-3);

  follow.includeRotationFollow = true;
  player.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  engine.AdvanceSeconds(10);
  // A yaw of 90 degrees points the car along +x, so behind it is -x: 5 - 10 = -5, at the car's own
  // z of 20.
  EXPECT_TRUE(engine::Approximately(camera.transform().position(), {-5, 6, 20}, 1e-2f));
}

struct Shatter : ::testing::Test {
  Shatter() { engine::InstallServices(engine); }
  engine::GameObject& Target(const char* tag, Vector3 at) {
    engine::GameObject& o = engine.CreateObject(tag);
    o.SetTag(tag);
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>();
    o.AddComponent<engine::MeshRenderer>();
    return o;
  }
  engine::Engine engine;
};

TEST_F(Shatter, OnlyObjectsTaggedEnemyBreakOnContact) {
  engine::GameObject& ball = engine.CreateObject("Ball");
  ball.AddComponent<engine::SphereCollider>();
  // Without gravity the ball stays on the z axis, where both targets stand.
  ball.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  ball.AddComponent<silverback::CollisionScript>();
  engine::GameObject& enemy = Target("Enemy", {0, 0, 3});
  engine::GameObject& parked = Target("parked_car", {0, 0, -3});
  engine.Frame();

  // 10 units per second for half a second covers 5 units, more than the 3 to the enemy. The hit
  // deactivates the enemy and does not destroy it, so the reference stays usable.
  ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 10});
  engine.AdvanceSeconds(0.5);
  EXPECT_FALSE(enemy.activeSelf());

  // Back through the centre to the other target, which is touched in the same way but has the
  // wrong tag.
  ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, -20});
  engine.AdvanceSeconds(1);
  EXPECT_TRUE(parked.activeSelf());
}

}  // namespace
