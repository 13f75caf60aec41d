// The gameplay scene's city as its files build it: what hit resolution, the powers and the
// spawners need is there, the shipped navigation mesh is the one the city bakes to in every mode
// and level, and a few seconds of play with the police out write no error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "game/boot.h"
#include "game/combat/find_closest_heli.h"
#include "game/combat/findclosest_enemy.h"
#include "game/combat/hit_damage.h"
#include "game/combat/point_state.h"
#include "game/combat/powers_controller.h"
#include "game/combat/shake_cam.h"
#include "game/level/health.h"
#include "game/level/level_stats.h"
#include "game/progress/preferences.h"
#include "game/vehicles/police/police_car_controller.h"
#include "kits/touch/character_rig.h"

namespace {

// SB_ASSETS_DIR is a macro the build has to define as a string; it is the folder BootGame gets as
// the game's assets.
const std::filesystem::path kAssets = SB_ASSETS_DIR;
constexpr std::int32_t kLevels = 11;  // the career levels, by level index

// Each test gets an engine of its own with the game booted into it, then picks a mode and level
// through Load. Log lines of a level other than Info gather in `problems` for the test to check
// itself; the fixture has no check of its own at the end.
class GameplayCity : public ::testing::Test {
 protected:
  // The sink is added after BootGame, so what is logged during the boot itself is not collected.
  // It writes into this fixture through `this`.
  GameplayCity() {
    silverback::BootGame(engine, kAssets);
    engine.log().AddSink([this](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Info) problems.emplace_back(line);
    });
  }

  // Brings up the scene for one mode and level. The preferences are wiped first, so nothing from
  // an earlier Load in the same test carries over, and everything else is set after the wipe and
  // before LoadScene.
  void Load(std::int32_t mode, std::int32_t level, bool firstRun) {
    engine.prefs().DeleteAll();
    // A first run is the absence of this key, not a zero in it.
    if (!firstRun) engine.prefs().SetInt("CutSceneOnce", 1);
    silverback::Preferences::Instance(engine.prefs()).Mode(mode);
    silverback::Preferences::Instance(engine.prefs()).LevelCareerMode(level);
    engine.scenes().LoadScene("GamePlay");
    engine.StepFrames(2);  // the change of scene, then its first frame and navigation update
  }

  // Throws instead of returning null, so a wrong path fails the test with the path in the message.
  // An ASSERT could not be used here, because it needs a function that returns void.
  engine::GameObject& At(const std::string& path) {
    engine::GameObject* object = engine.scenes().GetActiveScene().FindByPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }

  int Layer(const char* name) { return engine.layers().NameToLayer(name); }
  // A failed ASSERT leaves this helper but not the test that called it, so the steps after a
  // failed Press still run.
  void Press(const std::string& path) {
    engine::Button* button = At(path).GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->Press()) << path << " does not answer";
  }

  engine::Engine engine;
  // Lines pile up over several Loads until a test clears them.
  std::vector<std::string> problems;
};

TEST_F(GameplayCity, TheShippedNavigationMeshIsCurrentInEveryModeAndLevel) {
  engine::NavMesh& nav = engine.Service<engine::NavMesh>();
  // Mode 0 goes through all 11 levels and modes 1 to 3 through level 0 alone: 14 loads for each
  // value of firstRun, 28 in all.
  for (bool firstRun : {true, false})
    for (std::int32_t mode = 0; mode <= 3; ++mode)
      for (std::int32_t level = 0; level < (mode == 0 ? kLevels : 1); ++level) {
        SCOPED_TRACE("mode " + std::to_string(mode) + ", level " + std::to_string(level) +
                     (firstRun ? ", first run" : ""));
        Load(mode, level, firstRun);
        EXPECT_TRUE(nav.builtFromFile());
      }
  EXPECT_EQ(nav.bakeCount(), 0);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameplayCity, IsAFewHundredBuildingsWithStaticCollidersOnly) {
  Load(0, 0, false);
  int buildings = 0, stations = 0, bodies = 0;
  // Objects outside /City are skipped. Each comparison adds 0 or 1; a building counts only if it
  // also has Health, while a station counts by its layer alone.
  engine.scenes().GetActiveScene().ForEach([&](engine::GameObject& o) {
    if (!o.transform().IsChildOf(At("/City").transform())) return;
    buildings += o.layer() == Layer("Building") && o.GetComponent<silverback::Health>();
    stations += o.layer() == Layer("PoliceBuilding");
    bodies += o.GetComponent<engine::Rigidbody>() != nullptr;
  });
  // These are lower bounds: the city may grow freely, but going under 250 buildings or 10 stations
  // fails.
  EXPECT_GE(buildings, 250);
  EXPECT_GE(stations, 10);
  EXPECT_EQ(bodies, 0) << "the city is static: its colliders cost nothing until touched";
}

TEST_F(GameplayCity, EachLevelsTargetsArePoliceBuildingsWithCracks) {
  for (std::int32_t level = 0; level < kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Load(0, level, false);
    // Fetched again after each Load, since the numbers belong to the level just loaded.
    const silverback::LevelStats& stats = *silverback::LevelStats::instance(engine);
    // The total counts police as well, more than the level brings: some stations must fall.
    ASSERT_GT(stats.totalCount, stats.totalCar);
    // The total must also be reachable. With 5 cars and 3 target buildings, for example, it has to
    // be 6, 7 or 8: above the cars alone, and no more than both together.
    ASSERT_LE(stats.totalCount, static_cast<int>(stats.Buildings.size()) + stats.totalCar);
    for (const auto& target : stats.Buildings) {
      // An empty entry ends the test here, before the lines below follow it.
      ASSERT_TRUE(target);
      EXPECT_EQ(target->layer(), Layer("PoliceBuilding")) << target->path();
      EXPECT_TRUE(target->GetComponent<silverback::Health>()->targetedBuilding);
      EXPECT_NE(target->transform().Find("Cracks"), nullptr) << target->path();
    }
    EXPECT_FALSE(stats.PoliceCarSpwan.empty());
    EXPECT_FALSE(stats.heliSpwan.empty());
    // Helicopters are held to the same rules as cars: the same layer, a PoliceCarController and a
    // navigation agent.
    for (const auto& list : {stats.PoliceCarSpwan, stats.heliSpwan})
      for (const auto& pursuer : list) {
        EXPECT_EQ(pursuer->layer(), Layer("PoliceCar"));
        EXPECT_NE(pursuer->GetComponent<silverback::PoliceCarController>(), nullptr);
        EXPECT_NE(pursuer->GetComponent<engine::NavMeshAgent>(), nullptr);
      }
  }
}

TEST_F(GameplayCity, TheGorillaCarriesItsBodyAttacksAndSpawner) {
  Load(0, 0, false);
  engine::GameObject& gorilla = At("/GamePlay/GorillaPlayer");
  // The attack objects below the gorilla carry a HitDamage too, so the first one this search meets
  // has to be the body's.
  const auto hits = gorilla.GetComponentInChildren<silverback::HitDamage>();
  ASSERT_NE(hits, nullptr);
  EXPECT_EQ(hits->attacksType, silverback::AttacksType::Walking);
  EXPECT_TRUE(hits->cc) << "on the object with the character controller";
  for (const char* attack : {"ComboHit", "PunchHit", "BoxingHit"}) {
    const auto* hit =
        At(std::string("/GamePlay/GorillaPlayer/") + attack).GetComponent<silverback::HitDamage>();
    ASSERT_NE(hit, nullptr) << attack;
    EXPECT_GE(hit->Hitparticles.size(), 3u);
    EXPECT_TRUE(hit->pc);
  }
  const auto* spawner = gorilla.GetComponentInChildren<silverback::FindclosestEnemy>(true);
  ASSERT_NE(spawner, nullptr);
  // There is one helicopter point for each ground point; the pointState is asked of the ground
  // points.
  ASSERT_EQ(spawner->pointsTospawn.size(), spawner->pointTospwanForheli.size());
  for (const auto& point : spawner->pointsTospawn)
    EXPECT_NE(point->GetComponent<silverback::pointState>(), nullptr);
  const auto* powers = engine.FindObjectOfType<silverback::PowersController>();
  ASSERT_NE(powers, nullptr);
  // An ASSERT, because powers[0] is read two lines further on.
  ASSERT_EQ(powers->powers.size(), 3u);
  EXPECT_EQ(powers->controller.get(), engine.Find(kits::touch::CharacterRig::kObjectName));
  EXPECT_NE(powers->powers[0].cam->GetComponentInParent<silverback::ShakeCam>(), nullptr);
  EXPECT_FALSE(powers->_ToonParticles.empty());
  EXPECT_NE(engine.FindWithTag("ToonParticle"), nullptr);
  EXPECT_NE(engine.FindWithTag("TrafficSpwaner"), nullptr);
}

TEST_F(GameplayCity, PlayingEachLevelWithThePoliceOutWritesNoError) {
  for (std::int32_t level = 0; level < kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Load(0, level, false);
    // Read before any police come, because totalCar goes down as they do.
    const std::int32_t budget = silverback::LevelStats::instance(engine)->totalCar;
    // Pressed without checking the answer, unlike Press below, so the test goes on even if the
    // button does not respond.
    At("/GamePlay/Canvas/SkipAnimation").GetComponent<engine::Button>()->Press();
    engine.AdvanceSeconds(2);
    EXPECT_EQ(silverback::LevelStats::instance(engine)->totalCar, budget)
        << "no police before play";
    Press("/GamePlay/Canvas/PlayButton");
    engine.AdvanceSeconds(6);
    // Counts cars and helicopters alike, as both carry the controller. With a budget of 2 at least
    // 2 are wanted, with 5 at least 3. Three cars with a helicopter each on a budget of 3 make 6
    // pursuers and leave totalCar at -3.
    int pursuers = 0;
    engine.ForEachActive([&](engine::GameObject& o) {
      pursuers += o.GetComponent<silverback::PoliceCarController>() != nullptr;
      return true;
    });
    // The spawner keeps three of them out at once (each with a helicopter in helicopter levels).
    EXPECT_GE(pursuers, std::min(budget, 3)) << "the police come as soon as play starts";
    // Every pursuer used up one of the budget as it came; helicopters count too, so the budget
    // ends below zero in helicopter levels.
    EXPECT_EQ(silverback::LevelStats::instance(engine)->totalCar, budget - pursuers);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // EXPECT does not stop the loop, so without this a line from one level would be reported again
    // under each later one.
    problems.clear();
  }
}

}  // namespace
