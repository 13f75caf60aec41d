/*
 * Tests hazards and hit feedback one component at a time in a bare engine: a crate that breaks
 * when the player reaches it, a blast sphere that grows and goes out, and a hit image that shows
 * on lost health and hides itself. Contacts are handed straight to the physics world, so nothing
 * has to move. Timed behaviour is checked by advancing the clock to just before and just after the
 * expected moment. Objects whose timing counts from activation are made inactive, given their
 * components and then switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/services.h"
#include "game/combat/disable_hit_image.h"
#include "game/combat/increase_collider_size.h"
#include "game/combat/on_collision.h"
#include "game/combat/show_hit_image.h"

namespace {

class HazardEffects : public ::testing::Test {
 protected:
  HazardEffects() {
    engine::InstallServices(engine);
    physics = &engine.Service<engine::PhysicsWorld>();
  }

  // The tag doubles as the object's name, and the tag is what tells the player from a car.
  engine::BoxCollider& Toucher(const std::string& tag, engine::Vector3 position) {
    engine::GameObject& o = engine.CreateObject(tag);
    o.SetTag(tag);
    o.transform().SetPosition(position);
    return o.AddComponent<engine::BoxCollider>();
  }

  engine::GameObject& Inactive(const std::string& name) {
    return engine.scenes().GetActiveScene().CreateObject(name, nullptr, false);
  }

  // Keeps the order of the log, so a comparison with its result also checks which line came first.
  std::vector<std::string> Logged(std::initializer_list<const char*> wanted) {
    std::vector<std::string> found;
    for (const std::string& line : engine.log().Lines())
      for (const char* w : wanted)
        if (line == w) found.push_back(line);
    return found;
  }

  engine::Engine engine;
  engine::PhysicsWorld* physics = nullptr;
};

TEST_F(HazardEffects, OnCollisionShattersWhenThePlayerTouchesOrEntersIt) {
  struct Case {
    bool trigger;
    const char* detectLine;
  };
  const Case cases[] = {{false, "PlayerDetect"}, {true, "PlayerTRigger"}};
  float x = 0;
  // Both ways of contact go through the same steps: an untagged car must leave the crate whole and
  // the log silent, then the player breaks it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detectLine);
    // Without this the second case would still see the "ExploderCall" of the first.
    engine.log().Clear();
    engine::GameObject& crate = engine.CreateObject("Crate");
    crate.transform().SetPosition({x, 50, 0});
    crate.AddComponent<engine::BoxCollider>().SetIsTrigger(c.trigger);
    crate.AddComponent<silverback::OnCollision>();
    engine::BoxCollider& car = Toucher("Untagged", {x, 60, 0});
    engine::BoxCollider& gorilla = Toucher("Player", {x, 70, 0});
    x += 10;

    if (c.trigger) {
      physics->DeliverTriggerEnter(crate, car);
    } else {
      physics->DeliverCollisionEnter(crate, car, {});
    }
    EXPECT_TRUE(crate.activeSelf());
    EXPECT_TRUE(Logged({"PlayerDetect", "PlayerTRigger", "ExploderCall"}).empty());

    if (c.trigger) {
      physics->DeliverTriggerEnter(crate, gorilla);
    } else {
      // The contact list is empty, so breaking must not depend on a contact point.
      physics->DeliverCollisionEnter(crate, gorilla, {});
    }
    EXPECT_FALSE(crate.activeSelf());  // the fracturer replaces it by its fragments
    EXPECT_EQ(Logged({"PlayerDetect", "PlayerTRigger", "ExploderCall"}),
              (std::vector<std::string>{c.detectLine, "ExploderCall"}));
  }
}

// The blast grows by exactly 6 whatever its radius at start, and is switched off after 2 s.
TEST_F(HazardEffects, BlastColliderGrowsBySixThenSwitchesOffAfterTwoSeconds) {
  for (float radius : {0.5f, 3.0f}) {
    SCOPED_TRACE(radius);
    engine::GameObject& blast = Inactive("Blast");
    auto& sphere = blast.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    blast.AddComponent<silverback::IncreaseColliderSize>();
    blast.SetActive(true);
    const double start = engine.time().timeAsDouble();

    // Growth is under way at 0.3 s and complete by 0.7 s, at exactly radius + 6: 0.5 becomes 6.5
    // and 3 becomes 9.
    engine.AdvanceSeconds(0.3);
    EXPECT_GT(sphere.radius(), radius);
    EXPECT_LT(sphere.radius(), radius + 6);
    engine.AdvanceSeconds(0.4);
    EXPECT_FLOAT_EQ(sphere.radius(), radius + 6);
    // Aims at 1.95 s after the start whatever the earlier steps really took, so frame rounding
    // does not add up. The next 0.1 s then crosses the 2 s mark.
    engine.AdvanceSeconds(start + 1.95 - engine.time().timeAsDouble());
    EXPECT_TRUE(sphere.enabled());
    engine.AdvanceSeconds(0.1);
    EXPECT_FALSE(sphere.enabled());
    EXPECT_FLOAT_EQ(sphere.radius(), radius + 6);
  }
}

TEST_F(HazardEffects, HitImageHidesHalfASecondAfterEachShowing) {
  engine::GameObject& flash = Inactive("HitImage");
  flash.AddComponent<silverback::DisableHitImage>();
  // The second showing proves that the delay starts afresh with each activation. The checks fall
  // at 0.45 s and 0.55 s, on either side of half a second.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    flash.SetActive(true);
    engine.AdvanceSeconds(0.45);
    EXPECT_TRUE(flash.activeSelf());
    engine.AdvanceSeconds(0.1);
    EXPECT_FALSE(flash.activeSelf());
  }
}

// The health as the controller reports it, one change after another; the image shows on drops.
TEST_F(HazardEffects, HitImageShowsWhenTheHealthDropsAndNotWhenItHoldsOrRises) {
  struct Case {
    const char* name;
    std::vector<float> changes;
    bool shown;
  };
  // The first report only sets the value to compare with, so even 40 shows nothing. In {100, 90,
  // 100} the drop shows the image, which hides itself again before the rise.
  const Case cases[] = {
      {"starting health only", {100}, false},
      {"a starting health below the scene's", {40}, false},
      {"a hit", {100, 90}, true},
      {"a hit of zero", {100, 100}, false},
      {"healed", {60, 100}, false},
      {"healed after the flash went", {100, 90, 100}, false},
      {"below zero", {5, -20}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& flash = Inactive("HitImage");
    flash.AddComponent<silverback::DisableHitImage>();
    // Made anew for each case, so no health is remembered from the case before.
    auto& shower = engine.CreateObject("Gorilla").AddComponent<silverback::ShowHitImage>();
    shower.hitImage = &flash;
    for (size_t i = 0; i < c.changes.size(); ++i) {
      // Each change comes once the flash of the one before has gone.
      if (i > 0) engine.AdvanceSeconds(0.6);
      shower.HealthChanged(c.changes[i]);
    }
    // Earlier flashes are gone by now, so the last change alone decides.
    EXPECT_EQ(flash.activeSelf(), c.shown);
  }
}

}  // namespace
