// A building felled in the gameplay scene as its files build it comes down in pieces that tumble
// onto the street, raises dust and leaves its rubble, without an error.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/graphics/particle_pool.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/settings_store.h"
#include "game/boot.h"
#include "game/combat/hit_damage.h"
#include "game/level/level_stats.h"
#include "game/progress/preferences.h"

namespace {

// Boots the real game from its assets and loads the gameplay scene, so the test depends on the
// object paths and names in those files.
class GameplayFall : public ::testing::Test {
 protected:
  GameplayFall() {
    silverback::BootGame(engine, SB_ASSETS_DIR);
    // Warnings are collected as well as errors. The sink is added after booting, so it hears the
    // scene load and everything that follows.
    engine.log().AddSink([this](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Info) problems.emplace_back(line);
    });
    // Clearing the stored preferences keeps earlier runs from changing the result. The key is set
    // afterwards, because DeleteAll would wipe it, and before the scene loads.
    engine.prefs().DeleteAll();
    engine.prefs().SetInt("CutSceneOnce", 1);
    engine.scenes().LoadScene("GamePlay");
    engine.StepFrames(2);
  }

  // Throws on an unknown path, so a renamed object ends the test with the path in the message
  // instead of a null dereference.
  engine::GameObject& At(const std::string& path) {
    engine::GameObject* object = engine.scenes().GetActiveScene().FindByPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  // Builds a new list on each call from active fragments that have a body, so pieces no longer in
  // play drop out.
  std::vector<engine::GameObject*> Pieces(const std::string& of) {
    std::vector<engine::GameObject*> found;
    engine.ForEachActive([&](engine::GameObject& o) {
      if (o.name() == of + " Fragment" && o.GetComponent<engine::Rigidbody>()) found.push_back(&o);
      return true;
    });
    return found;
  }

  engine::Engine engine;
  std::vector<std::string> problems;
};

TEST_F(GameplayFall, AFelledBuildingLeavesPiecesThatTumbleDustAndRubble) {
  engine::GameObject& bank = At("/City/Bank");
  auto* combo = At("/GamePlay/GorillaPlayer/ComboHit").GetComponent<silverback::HitDamage>();
  ASSERT_NE(combo, nullptr);
  // Calling the trigger directly with the bank's collider lands the hit without moving the gorilla
  // or waiting for physics.
  combo->OnTriggerEnter(*bank.GetComponent<engine::BoxCollider>());

  EXPECT_FALSE(bank.activeSelf());
  const auto pieces = Pieces("Bank");
  ASSERT_GE(pieces.size(), 10u);
  EXPECT_GT(engine.Service<engine::ParticlePool>().aliveCount(), 20u);
  engine::GameObject* rubble = engine.Find("Bank Wreck");
  ASSERT_NE(rubble, nullptr);
  EXPECT_NEAR(rubble->transform().position().y, 0, 0.1f) << "on the street";
  ASSERT_FALSE(rubble->transform().children().empty());
  const auto* slab =
      rubble->transform().children()[0]->gameObject().GetComponent<engine::MeshRenderer>();
  ASSERT_NE(slab, nullptr);
  EXPECT_TRUE(slab->model()) << "the scene's fracturer draws the art's rubble heap";

  float highest = 0;
  for (auto* p : pieces)
    highest = std::max(highest, p->transform().position().y);
  engine.AdvanceSeconds(3);
  float highestNow = 0;
  // The pieces are looked up again, since some may have left play during the 3 s.
  for (auto* p : Pieces("Bank"))
    highestNow = std::max(highestNow, p->transform().position().y);
  EXPECT_LT(highestNow, highest * 0.5f) << "they came down";
  for (auto* p : Pieces("Bank"))
    EXPECT_GT(p->transform().position().y, -1) << "on the ground, not through it";
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
