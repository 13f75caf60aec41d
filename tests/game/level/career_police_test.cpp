// The police of the shipped career levels in play: armed pursuers that can kill a gorilla that
// stands still in every level, helicopters that chase in the helicopter levels, cars that stand
// apart from one another and out of the gorilla's body, and totals that the police alone never
// reach, so that a gorilla firing its powers from the spawn point does not complete level 1.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/button.h"
#include "game/boot.h"
#include "game/combat/player_health.h"
#include "game/level/game_manager.h"
#include "game/level/level_stats.h"
#include "game/progress/preferences.h"
#include "game/vehicles/police/police_car_controller.h"
#include "kits/weapons/enemy_aim.h"

namespace {

using engine::Vector3;
using silverback::LevelStats;
using silverback::PoliceCarController;

const std::filesystem::path kAssets = SB_ASSETS_DIR;
constexpr int kLevels = 11;
constexpr int kHeliFrom = kLevels / 2;

float Flat(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class CareerPolice : public ::testing::Test {
 protected:
  CareerPolice() { silverback::BootGame(engine, kAssets); }

  // A later visit of career level `index`, its introduction skipped and play started.
  LevelStats& Play(std::int32_t index) {
    engine.prefs().DeleteAll();
    engine.prefs().SetInt("CutSceneOnce", 1);
    silverback::Preferences::Instance(engine.prefs()).LevelCareerMode(index);
    engine.scenes().LoadScene("GamePlay");
    engine.StepFrames(2);
    if (!LevelStats::instance(engine)) throw std::runtime_error("no level record published");
    Press("/GamePlay/Canvas/SkipAnimation");
    Press("/GamePlay/Canvas/PlayButton");
    return *LevelStats::instance(engine);
  }

  bool Press(const std::string& path) {
    engine::GameObject* object = engine.scenes().GetActiveScene().FindByPath(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
  }

  engine::GameObject& Gorilla() {
    return *engine.scenes().GetActiveScene().FindByPath("/GamePlay/GorillaPlayer");
  }
  float GorillaHealth() { return silverback::PlayerHealth::instance(engine)->cc->currentHealth(); }
  bool Won() {
    return engine.scenes()
        .GetActiveScene()
        .FindByPath("/GamePlay/Canvas/WinDialouge")
        ->activeSelf();
  }

  std::vector<PoliceCarController*> Pursuers(bool helicopters) {
    std::vector<PoliceCarController*> found;
    for (PoliceCarController* p : engine.FindObjectsOfType<PoliceCarController>())
      if (p->heli == helicopters) found.push_back(p);
    return found;
  }

  engine::Engine engine;
};

// No level is ended by its police alone: it counts more than the police it brings, and no more
// than its stations and police together.
TEST_F(CareerPolice, TotalsNeedStationsAndCanBeReached) {
  for (std::int32_t i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("level index " + std::to_string(i));
    const LevelStats& stats = Play(i);
    EXPECT_GT(stats.totalCount, stats.totalCar);
    EXPECT_LE(stats.totalCount, static_cast<std::int32_t>(stats.Buildings.size()) + stats.totalCar);
    EXPECT_NE(stats.missionText.find(std::to_string(stats.totalCount) + " targets"),
              std::string::npos)
        << stats.missionText;
  }
}

// Every pursuer a level brings carries a gun, and the guns fire faster level by level.
TEST_F(CareerPolice, PursuersAreArmedAndTheirGunsFireFasterLevelByLevel) {
  float lastRate = 1e9f;
  for (std::int32_t i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("level index " + std::to_string(i));
    const LevelStats& stats = Play(i);
    float rate = 0;
    for (const auto* list : {&stats.PoliceCarSpwan, &stats.heliSpwan})
      for (const auto& pursuer : *list) {
        ASSERT_TRUE(pursuer);
        const auto* gun = pursuer->GetComponentInChildren<kits::weapons::EnemyAim>(true);
        ASSERT_NE(gun, nullptr) << pursuer->path();
        EXPECT_TRUE(gun->projectile) << pursuer->path();
        EXPECT_FALSE(pursuer->activeInHierarchy()) << "templates stay out of play";
        rate = gun->fireRate;
      }
    EXPECT_LT(rate, lastRate);
    lastRate = rate;
  }
}

// A gorilla that stands at its spawn point and does nothing dies, in every level.
TEST_F(CareerPolice, AGorillaStandingStillDiesInEveryLevel) {
  for (std::int32_t i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("level index " + std::to_string(i));
    Play(i);
    for (int s = 0; s < 150 && GorillaHealth() > 0; ++s)
      engine.AdvanceSeconds(1);
    EXPECT_LE(GorillaHealth(), 0);
    engine.AdvanceSeconds(3.5);
    EXPECT_TRUE(
        engine.scenes().GetActiveScene().FindByPath("/GamePlay/Canvas/LoseDialouge")->activeSelf());
  }
}

// Firing the first power whenever it is back, from the spawn point, with the health kept up:
// every pursuer the level names comes and falls, each wreck freeing its spawner's slot for the
// next (level 2 brings more than the spawner's three at a time), and each counts once; but the
// level is not complete, in level 1 or 2.
TEST_F(CareerPolice, PowersAloneFromTheSpawnPointBringDownThePoliceButDoNotCompleteALevel) {
  for (std::int32_t i : {0, 1}) {
    SCOPED_TRACE("level index " + std::to_string(i));
    const std::int32_t budget = Play(i).totalCar;
    for (int s = 0; s < 240 * 10; ++s) {
      Press("/GamePlay/Canvas/CombatControls/Power0");
      silverback::PlayerHealth::instance(engine)->cc->SetCurrentHealth(100);
      engine.AdvanceSeconds(0.1);
    }
    auto* manager = silverback::GameManager::instance(engine).get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(LevelStats::instance(engine)->totalCar, 0) << "the whole budget came";
    EXPECT_EQ(manager->_kills, budget) << "every pursuer of the level fell, once";
    EXPECT_LT(manager->_kills, manager->_totalKill);
    EXPECT_FALSE(Won());
  }
}

// In the helicopter levels the helicopters that come with the police cars fly after the gorilla,
// high above the streets, and hover near it.
TEST_F(CareerPolice, HelicoptersChaseTheGorillaInTheHelicopterLevels) {
  for (std::int32_t i : {kHeliFrom, kLevels - 1}) {
    SCOPED_TRACE("level index " + std::to_string(i));
    Play(i);
    engine.AdvanceSeconds(1);
    std::vector<PoliceCarController*> helicopters = Pursuers(true);
    ASSERT_FALSE(helicopters.empty());
    std::vector<float> startDistance;
    for (PoliceCarController* h : helicopters)
      startDistance.push_back(Flat(h->transform().position(), Gorilla().transform().position()));
    engine.AdvanceSeconds(20);
    for (std::size_t k = 0; k < helicopters.size(); ++k) {
      const PoliceCarController* h = helicopters[k];
      SCOPED_TRACE(h->gameObject().path());
      ASSERT_TRUE(h->agent);
      EXPECT_TRUE(h->agent->isOnNavMesh());
      const Vector3 body = h->transform().Find("Body")->position();
      const Vector3 gorilla = Gorilla().transform().position();
      EXPECT_NEAR(body.y - gorilla.y, 13, 1.5);
      const float now = Flat(body, gorilla);
      EXPECT_LT(now, startDistance[k] - 20) << "from " << startDistance[k];
      EXPECT_LT(now, 30);
    }
  }
}

// The cars that reach a gorilla standing still stop around it, clear of its body and of one
// another.
TEST_F(CareerPolice, CarsThatReachTheGorillaStandApart) {
  Play(0);
  engine.AdvanceSeconds(25);
  const std::vector<PoliceCarController*> cars = Pursuers(false);
  ASSERT_EQ(cars.size(), 3u);
  const Vector3 gorilla = Gorilla().transform().position();
  for (std::size_t a = 0; a < cars.size(); ++a) {
    const Vector3 pa = cars[a]->transform().position();
    EXPECT_GT(Flat(pa, gorilla), 6) << cars[a]->gameObject().path();
    EXPECT_LT(Flat(pa, gorilla), 25) << cars[a]->gameObject().path();
    for (std::size_t b = a + 1; b < cars.size(); ++b)
      EXPECT_GT(Flat(pa, cars[b]->transform().position()), 3.5f);
  }
}

}  // namespace
