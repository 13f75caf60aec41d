/*
 * Exercises the gorilla's health along three routes: direct calls to PlayerHealth, contact with
 * hazards, and the hooks through which weapons hurt the player. Each route ends in the kit's
 * HealthController, so most checks read its current health and not a copy kept by the game. The
 * fixture sets the starting values, then runs one frame, by which time PlayerHealth has written
 * them into the controller. The HUD bar lags behind the number, because a tween moves it as engine
 * time advances.
 */
#include "game/combat/player_health.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/services.h"
#include "engine/ui/image.h"
#include "game/combat/connect_weapon_hooks.h"
#include "game/combat/decrease_player_health.h"
#include "game/level/ui_manager.h"
#include "kits/weapons/weapon_hooks.h"

namespace {

using kits::character::HealthController;
using silverback::DecreasePlayerHealth;
using silverback::PlayerHealth;

// A gorilla ("GorillaPlayer", tagged "Player", a body and a box) that starts at 80 of 100 health,
// and the HUD bar that shows it.
class GorillaHealth : public ::testing::Test {
 protected:
  GorillaHealth() {
    engine::InstallServices(engine);
    gorilla = &engine.CreateObject("GorillaPlayer");
    gorilla->SetTag("Player");
    auto& body = gorilla->AddComponent<engine::Rigidbody>();
    // Without gravity the gorilla stays at the origin, where the tests place hazards relative to
    // it.
    body.SetUseGravity(false);
    gorillaBox = &gorilla->AddComponent<engine::BoxCollider>();
    controller = &gorilla->AddComponent<HealthController>();

    bar = &engine.CreateObject("HealthBar").AddComponent<engine::Image>();
    health = &engine.CreateObject("PlayerHealth").AddComponent<PlayerHealth>();
    health->healthFiller = bar;
    health->maxHealth = 100;
    health->minHealth = 80;
    engine.Frame();
  }

  // The damage is set after the component is added but before the next frame, so contacts found in
  // that frame already use it.
  DecreasePlayerHealth& Hazard(float damage, engine::Vector3 position) {
    engine::GameObject& o = engine.CreateObject("Hazard");
    o.transform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>();
    auto& hazard = o.AddComponent<DecreasePlayerHealth>();
    hazard.damageToPlayer = damage;
    return hazard;
  }

  int CountLogged(const std::string& line) {
    int n = 0;
    for (const std::string& l : engine.log().Lines())
      n += l == line;
    return n;
  }

  // The engine owns the objects and the pointers below only borrow them. A test that destroys one,
  // as the last test does with health, must not use its pointer afterwards.
  engine::Engine engine;
  engine::GameObject* gorilla = nullptr;
  engine::BoxCollider* gorillaBox = nullptr;
  HealthController* controller = nullptr;
  engine::Image* bar = nullptr;
  PlayerHealth* health = nullptr;
};

TEST_F(GorillaHealth, StartWritesStartingAndMaximumHealthIntoTheKit) {
  EXPECT_EQ(PlayerHealth::instance(engine).get(), health);
  EXPECT_EQ(health->cc.get(), controller);
  EXPECT_FLOAT_EQ(controller->currentHealth(), 80);
  EXPECT_EQ(controller->maxHealth, 100);
  EXPECT_FALSE(controller->isDead());
}

struct DamageCase {
  float damage;
  float health;
  float fill;
  bool dead;
};

// Zero damage re-tweens to the same share, negative damage heals past the maximum (the bar stops
// full), and a blow below zero leaves the value negative with the bar empty.
TEST_F(GorillaHealth, HealthAppliesDamageUnclampedAndTweensTheBar) {
  // The rows share one running health, so their order matters: 80 - 0 = 80, 80 + 30 = 110, 110 -
  // 60 = 50, 50 - 70 = -20. The fill is health / 100 held between 0 and 1, so 110 gives 1 and -20
  // gives 0.
  const DamageCase cases[] = {
      {0, 80, 0.8f, false},
      {-30, 110, 1.0f, false},
      {60, 50, 0.5f, false},
      {70, -20, 0.0f, true},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.damage);
    // No row ends at 0.3, so a bar still at 0.3 after the call shows that Health itself did not
    // move it.
    bar->SetFillAmount(0.3f);
    health->Health(c.damage);
    EXPECT_FLOAT_EQ(controller->currentHealth(), c.health);
    EXPECT_EQ(controller->isDead(), c.dead);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);  // the bar moves with the tween only
    // The tween must still be under way after 0.25 s and finished by 0.55 s in total. A change to
    // its duration has to stay between those two.
    engine.AdvanceSeconds(0.25);
    EXPECT_NE(bar->fillAmount(), c.fill);
    engine.AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
  }
}

// The hazards sit on opposite sides of the gorilla and both reach its box in the same frame, so
// neither hit may swallow the other: 80 - 10 - 15 = 55.
TEST_F(GorillaHealth, TwoHazardsTouchingInOneStepApplyBothDamages) {
  Hazard(10, {0.8f, 0, 0});
  Hazard(15, {-0.8f, 0, 0});
  engine.Frame();
  EXPECT_FLOAT_EQ(controller->currentHealth(), 55);
  EXPECT_EQ(CountLogged("playerDetect"), 2);
}

TEST_F(GorillaHealth, ShotsStopHurtingOnceTheEndPanelIsUp) {
  silverback::ConnectWeaponHooks(engine);
  auto& hooks = engine.Service<kits::weapons::WeaponHooks>();
  auto& hud = engine.CreateObject("HUD").AddComponent<silverback::UIManager>();
  engine.Frame();
  hooks.damagePlayer(10);  // the level still being played
  EXPECT_FLOAT_EQ(controller->currentHealth(), 70);
  hud.gameOverOnce = false;  // an end panel has been shown
  hooks.damagePlayer(10);
  EXPECT_FLOAT_EQ(controller->currentHealth(), 70);
}

TEST_F(GorillaHealth, HazardHurtsAtEveryContactAndOnlyThePlayer) {
  DecreasePlayerHealth& hazard = Hazard(5, {0, 20, 0});
  engine::PhysicsWorld* physics = &engine.Service<engine::PhysicsWorld>();

  engine::GameObject& car = engine.CreateObject("Car");
  car.transform().SetPosition({0, -20, 0});
  auto& carBox = car.AddComponent<engine::BoxCollider>();
  // Contacts are delivered by hand, so their number is exact. The car has a collider but not the
  // "Player" tag, and its contact must neither hurt nor log.
  physics->DeliverCollisionEnter(hazard.gameObject(), carBox, {});
  EXPECT_FLOAT_EQ(controller->currentHealth(), 80);
  EXPECT_EQ(CountLogged("playerDetect"), 0);

  for (int i = 0; i < 3; ++i)
    physics->DeliverCollisionEnter(hazard.gameObject(), *gorillaBox, {});
  // Repeated contacts with the same box each count, with no pause between them: 80 - 3 * 5 = 65.
  EXPECT_FLOAT_EQ(controller->currentHealth(), 65);
  EXPECT_EQ(CountLogged("playerDetect"), 3);
}

TEST_F(GorillaHealth, WeaponKitReachesTheHealthThroughItsHooks) {
  auto& hooks = engine.Service<kits::weapons::WeaponHooks>();
  silverback::ConnectWeaponHooks(engine);
  EXPECT_EQ(hooks.playerHealth(), std::optional<float>(80));
  hooks.damagePlayer(30);
  EXPECT_FLOAT_EQ(controller->currentHealth(), 50);

  // Destruction takes effect with the frame that follows. The controller sits on the gorilla, not
  // on the destroyed object, so it can still be read and must stay at 50.
  engine.Destroy(health->gameObject());
  engine.Frame();
  EXPECT_EQ(hooks.playerHealth(), std::nullopt);
  hooks.damagePlayer(30);  // no gorilla health to hurt: skipped
  EXPECT_FLOAT_EQ(controller->currentHealth(), 50);
}

}  // namespace
