/*
 * Tests a turret's aim and its shots together with the hooks that join them to a game. EnemyAim
 * reacts to the health that playerHealth returns, and a projectile that hits the player calls
 * damagePlayer, which here appends to damages. Tests steer the turret by changing health and read
 * the outcome from damages, the log and Ref handles.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "kits/weapons/enemy_aim.h"
#include "kits/weapons/projectile.h"
#include "kits/weapons/weapon_hooks.h"

using engine::GameObject;
using engine::Vector3;
using kits::weapons::EnemyAim;
using kits::weapons::Projectile;
using kits::weapons::WeaponHooks;

namespace {

// A gun at the origin, a player 20 units ahead of it, and the game's side of the hooks: a health
// value it publishes and the damage the projectiles report.
class Weapons : public ::testing::Test {
 protected:
  Weapons() {
    // Without gravity a solid shot flies as straight as a kinematic one, so both reach the player
    // along z.
    engine.Service<engine::PhysicsWorld>().SetGravity({0, 0, 0});
    player.SetTag("Player");
    player.transform().SetPosition({0, 0, 20});
    player.AddComponent<engine::BoxCollider>().SetSize({2, 4, 2});
    WeaponHooks& hooks = engine.Service<WeaponHooks>();
    // The lambda reads the member at each call, so a test changes the published value just by
    // assigning health.
    hooks.playerHealth = [this] { return health; };
    hooks.damagePlayer = [this](float damage) { damages.push_back(damage); };
  }

  // A shot template kept with the templates, as a scene keeps it out of play.
  GameObject& ShotTemplate(bool trigger, float damage) {
    GameObject& shot = engine.scenes().templates().CreateObject("Shot");
    auto& sphere = shot.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.25f);
    sphere.SetIsTrigger(trigger);
    auto& body = shot.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(trigger);
    body.SetUseGravity(false);
    auto& p = shot.AddComponent<Projectile>();
    p.damage = damage;
    p.speed = 30;
    return shot;
  }

  // Compares whole lines, so a longer message that merely contains the text is not counted.
  int LogCount(const std::string& line) {
    int n = 0;
    for (const std::string& l : engine.log().Lines())
      n += l == line;
    return n;
  }

  engine::Engine engine;
  GameObject& player = engine.CreateObject("Gorilla");
  std::optional<float> health = 100.0f;
  std::vector<float> damages;
};

struct HealthCase {
  const char* name;
  std::optional<float> health;
  bool stops;
};

class Aiming : public Weapons, public ::testing::WithParamInterface<HealthCase> {};

// The ten frames after the change give a repeated message the chance to appear. Health 0.5 must
// not be rounded down to zero, and an unset value must not be taken for zero.
TEST_P(Aiming, StopsAndLogsDownOnceWhenThePublishedHealthIsZeroOrBelow) {
  GameObject& gun = engine.CreateObject("Turret");
  auto& aim = gun.AddComponent<EnemyAim>();
  engine.StepFrames(3);
  ASSERT_TRUE(aim.enabled());
  // The player stands at (0, 0, 20) and the default aim point is 1 unit above that, which gives
  // the direction (0, 1, 20).
  EXPECT_TRUE(
      engine::Approximately(gun.transform().forward(), Vector3{0, 1, 20}.normalized(), 1e-3f))
      << "aims at the player's chest";

  health = GetParam().health;
  engine.StepFrames(10);
  EXPECT_EQ(aim.enabled(), !GetParam().stops);
  EXPECT_EQ(LogCount("down"), GetParam().stops ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Health, Aiming,
                         ::testing::Values(HealthCase{"Alive", 0.5f, false},
                                           HealthCase{"Zero", 0.0f, true},
                                           HealthCase{"Negative", -12.0f, true},
                                           HealthCase{"NoPlayerPublished", std::nullopt, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct HitCase {
  const char* name;
  bool trigger;  // a kinematic trigger shot, or a solid shot under physics
  const char* targetTag;
  bool hurts;
};

class Shots : public Weapons, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Shots, AShotThatHitsThePlayerLogsAndCallsTheDamageHookWithItsDamage) {
  const HitCase& c = GetParam();
  // The same box serves as player or wall; only its tag differs, so the tag alone must decide
  // about the damage.
  player.SetTag(c.targetTag);
  GameObject& shotTemplate = ShotTemplate(c.trigger, 7.5f);
  GameObject& shot = engine.Instantiate(shotTemplate, {0, 0, 5}, engine::Quaternion::identity());
  const engine::Ref<GameObject> handle(shot);
  // From z 5 to the front of the box at 19, less the shot's radius of 0.25, is 13.75 units, or
  // about 0.46 s at speed 30.
  engine.AdvanceSeconds(1.0);

  EXPECT_FALSE(handle) << "spent on impact";
  EXPECT_EQ(LogCount("playerDetect"), c.hurts ? 1 : 0);
  EXPECT_EQ(damages, c.hurts ? std::vector<float>{7.5f} : std::vector<float>{});
}

INSTANTIATE_TEST_SUITE_P(Delivery, Shots,
                         ::testing::Values(HitCase{"SolidOnPlayer", false, "Player", true},
                                           HitCase{"TriggerOnPlayer", true, "Player", true},
                                           HitCase{"SolidOnWall", false, "Untagged", false},
                                           HitCase{"TriggerOnWall", true, "Untagged", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Weapons, TheGunFiresThroughItsOwnBodyUntilThePlayerIsDown) {
  GameObject& gun = engine.CreateObject("Turret");
  gun.AddComponent<engine::BoxCollider>().SetSize({3, 3, 3});
  auto& aim = gun.AddComponent<EnemyAim>();
  aim.projectile = &ShotTemplate(true, 4);
  // Seconds between shots. A flight takes about 0.6 s, so shots fired at 0, 0.5 and 1 have landed
  // well before 2.2 s; half a shot per second could not give three hits.
  aim.fireRate = 0.5f;
  aim.aimOffset = {0, 0, 0};

  engine.AdvanceSeconds(2.2);
  ASSERT_GE(damages.size(), 3u) << "shots leave the gun's collider and reach the player";
  for (float d : damages)
    EXPECT_EQ(d, 4.0f);

  health = 0;
  engine.AdvanceSeconds(0.1);
  const size_t hits = damages.size();
  engine.AdvanceSeconds(3);
  EXPECT_FALSE(aim.enabled());
  EXPECT_EQ(LogCount("down"), 1);
  EXPECT_LE(damages.size(), hits + 1) << "at most the shot already in the air lands";
  // The last shot is spent by now, and the shot template is not counted because it is kept with
  // the templates.
  EXPECT_EQ(engine.FindObjectsOfType<Projectile>().size(), 0u);
}

TEST_F(Weapons, AShotOutOfRangeIsNotFiredAndAnUnspentShotExpires) {
  GameObject& gun = engine.CreateObject("Turret");
  auto& aim = gun.AddComponent<EnemyAim>();
  aim.projectile = &ShotTemplate(true, 4);
  // The player is 20 units away, twice this range.
  aim.range = 10;
  engine.AdvanceSeconds(1);
  EXPECT_EQ(engine.FindObjectsOfType<Projectile>().size(), 0u);

  GameObject& stray =
      engine.Instantiate(*aim.projectile, {0, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
  // Set on the copy, so the template keeps its own lifetime. At speed 30 the copy is about 13.5
  // units out after 0.45 s, and it expires before the 0.55 s reached below.
  stray.GetComponent<Projectile>()->lifetime = 0.5f;
  const engine::Ref<GameObject> handle(stray);
  engine.AdvanceSeconds(0.45);
  ASSERT_TRUE(handle);
  EXPECT_GT(stray.transform().position().x, 10.0f) << "flies along its forward axis";
  engine.AdvanceSeconds(0.1);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(damages.empty());
}

}  // namespace
