// The eleven career levels as the gameplay scene file holds them: each level's record, its
// targets among the city's police stations, its spawn point on the streets, its introduction and
// mission, and a career that grows harder level by level while every level stays a walk of a few
// minutes on the navigation mesh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/graphics/camera.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/settings_store.h"
#include "game/boot.h"
#include "game/level/enable_targeted_buildings.h"
#include "game/level/health.h"
#include "game/level/level_stats.h"
#include "game/progress/preferences.h"
#include "kits/character/third_person_controller.h"
#include "kits/weapons/enemy_aim.h"

namespace {

using engine::Vector3;
using silverback::LevelStats;

const std::filesystem::path kAssets = SB_ASSETS_DIR;
constexpr int kLevels = 11;
constexpr int kHeliFrom = kLevels / 2;  // helicopter levels from the middle of the career on

// A building's footprint on the ground.
struct Footprint {
  float minX, maxX, minZ, maxZ;
  float Distance(Vector3 p) const {
    const float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
    const float dz = std::max({minZ - p.z, 0.0f, p.z - maxZ});
    return std::hypot(dx, dz);
  }
};

float Flat(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class CareerLevels : public ::testing::Test {
 protected:
  CareerLevels() {
    silverback::BootGame(engine, kAssets);
    engine.log().AddSink([this](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Info) problems.emplace_back(line);
    });
  }

  // A later visit (the first-run introduction seen) of career level `index`.
  LevelStats& Load(std::int32_t index) {
    engine.prefs().DeleteAll();
    engine.prefs().SetInt("CutSceneOnce", 1);
    silverback::Preferences::Instance(engine.prefs()).LevelCareerMode(index);
    engine.scenes().LoadScene("GamePlay");
    engine.StepFrames(2);  // the change of scene, then its first frame and navigation update
    if (!LevelStats::instance(engine)) throw std::runtime_error("no level record published");
    return *LevelStats::instance(engine);
  }

  engine::GameObject& At(const std::string& path) {
    engine::GameObject* object = engine.scenes().GetActiveScene().FindByPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }

  engine::NavMesh& Nav() { return engine.Service<engine::NavMesh>(); }

  // The point of the walkable ground nearest `p`, if there is one within half a metre at street
  // level (not on a roof).
  std::optional<Vector3> Ground(Vector3 p) {
    const auto found = Nav().SamplePosition(Vector3(p.x, 0, p.z), 0.5f);
    if (!found || std::abs(found->y) > 0.3f || Flat(*found, p) > 0.3f) return std::nullopt;
    return found;
  }

  // The length of the walk on the mesh from `from` to `to`, if the path gets there.
  std::optional<float> Walk(Vector3 from, Vector3 to) {
    const auto corners = Nav().CalculatePath(from, to);
    if (!corners || corners->empty() || Flat(corners->back(), to) > 0.5f) return std::nullopt;
    float length = 0;
    Vector3 at = from;
    for (const Vector3& corner : *corners) {
      length += Flat(at, corner);
      at = corner;
    }
    return length;
  }

  // Every static collider of the city and the street hazards, as footprints.
  std::vector<Footprint> Buildings() {
    std::vector<Footprint> found;
    const engine::Transform& city = At("/City").transform();
    const engine::Transform& hazards = At("/Hazards").transform();
    engine.scenes().GetActiveScene().ForEach([&](engine::GameObject& o) {
      const engine::Transform& t = o.transform();
      if (!t.IsChildOf(city) && !t.IsChildOf(hazards)) return;
      const auto* box = o.GetComponent<engine::BoxCollider>();
      if (!box || box->isTrigger() || o.GetComponent<engine::Rigidbody>()) return;
      Footprint f{1e9f, -1e9f, 1e9f, -1e9f};
      for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
          const Vector3 corner =
              t.TransformPoint(box->center() + Vector3(sx * box->size().x, 0, sz * box->size().z));
          f = {std::min(f.minX, corner.x), std::max(f.maxX, corner.x), std::min(f.minZ, corner.z),
               std::max(f.maxZ, corner.z)};
        }
      found.push_back(f);
    });
    return found;
  }

  // Where the gorilla stands to attack a target: 3 m out from one of its sides, on a side that
  // opens onto the street (open walkable ground for 12 m straight out), on the mesh and reachable
  // from `from`. The nearest such place by the walk; none for a target walled in by its
  // neighbours or cut off.
  struct Approach {
    Vector3 point;
    float walk;
  };
  std::optional<Approach> ApproachTo(const engine::GameObject& target, Vector3 from) {
    const auto* box = target.GetComponent<engine::BoxCollider>();
    if (!box) return std::nullopt;
    const Vector3 centre = target.transform().TransformPoint(box->center());
    const Vector3 half = Vector3::Scale(box->size(), target.transform().lossyScale()) * 0.5f;
    std::optional<Approach> best;
    for (const Vector3 side :
         {Vector3::right(), Vector3::left(), Vector3::forward(), Vector3::back()}) {
      const float extent = std::abs(side.x) * half.x + std::abs(side.z) * half.z;
      bool open = true;
      for (float out = 3; out <= 15 && open; out += 1.5f)
        open = Ground(centre + side * (extent + out)).has_value();
      if (!open) continue;
      const Vector3 point = *Ground(centre + side * (extent + 3));
      if (const auto walk = Walk(from, point); walk && (!best || *walk < best->walk))
        best = Approach{point, *walk};
    }
    return best;
  }

  engine::Engine engine;
  std::vector<std::string> problems;
};

TEST_F(CareerLevels, ElevenLevelsByIndexEachWithItsRecord) {
  Load(0);
  const engine::Transform& levels = At("/GamePlay/CareerModeLevels").transform();
  ASSERT_EQ(levels.childCount(), kLevels);
  for (int i = 0; i < kLevels; ++i) {
    const engine::GameObject& level = levels.GetChild(i)->gameObject();
    EXPECT_EQ(level.name(), "Level" + std::to_string(i + 1));
    EXPECT_NE(level.GetComponent<LevelStats>(), nullptr) << level.name();
    EXPECT_EQ(level.activeSelf(), i == 0) << "only the chosen level is shown";
  }
  for (std::int32_t i = 0; i < kLevels; ++i) {
    LevelStats& stats = Load(i);
    EXPECT_EQ(&stats.gameObject(), &At("/GamePlay/CareerModeLevels/Level" + std::to_string(i + 1)));
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// More targets, more police and higher rewards level by level; helicopters from the middle on.
TEST_F(CareerLevels, TheCareerGrowsHarderLevelByLevel) {
  struct Row {
    std::int32_t targets, coins, police;
    bool heli;
  };
  std::vector<Row> rows;
  for (std::int32_t i = 0; i < kLevels; ++i) {
    const LevelStats& s = Load(i);
    rows.push_back({s.totalCount, s.pointsToWin, s.totalCar, s.heliLevel});
  }
  for (int i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("level index " + std::to_string(i));
    EXPECT_GE(rows[i].targets, 3);
    EXPECT_GT(rows[i].coins, 0);
    EXPECT_GT(rows[i].police, 0);
    EXPECT_EQ(rows[i].heli, i >= kHeliFrom);
    if (i == 0) continue;
    EXPECT_GE(rows[i].targets, rows[i - 1].targets);
    EXPECT_GT(rows[i].coins, rows[i - 1].coins);
    EXPECT_GT(rows[i].police, rows[i - 1].police);
  }
  EXPECT_GE(rows.back().targets, 2 * rows.front().targets);
}

// Every target is a police station of the city, armed as a target, that a player can walk up to
// from the level's spawn point and attack from the street.
TEST_F(CareerLevels, TargetsArePoliceStationsOnTheStreetsReachableFromTheSpawnPoint) {
  const int policeLayer = engine.layers().NameToLayer("PoliceBuilding");
  for (std::int32_t i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("level index " + std::to_string(i));
    const LevelStats& stats = Load(i);
    ASSERT_FALSE(stats.Buildings.empty());
    ASSERT_FALSE(stats.spawnPoints.empty());
    EXPECT_GE(stats.totalCount, 1);

    const auto* holder =
        stats.gameObject().GetComponentInChildren<silverback::EnableTargetedBuildings>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->buildings, stats.Buildings);

    const Vector3 spawn = stats.spawnPoints.front()->transform().position();
    std::set<const engine::GameObject*> seen;
    for (const auto& target : stats.Buildings) {
      ASSERT_TRUE(target);
      SCOPED_TRACE(target->path());
      EXPECT_TRUE(seen.insert(target.get()).second) << "named twice";
      EXPECT_TRUE(target->transform().IsChildOf(At("/City/PoliceStations").transform()));
      EXPECT_EQ(target->layer(), policeLayer);
      EXPECT_TRUE(target->activeInHierarchy());
      const auto* health = target->GetComponent<silverback::Health>();
      ASSERT_NE(health, nullptr);
      EXPECT_TRUE(health->targetedBuilding);
      EXPECT_GE(target->transform().childCount(), 3);
      EXPECT_NE(target->transform().Find("Cracks"), nullptr);
      EXPECT_TRUE(ApproachTo(*target, spawn).has_value()) << "walled in, or cut off";
    }
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// The gorilla comes down on the street: on the walkable ground, clear of every building.
TEST_F(CareerLevels, SpawnPointsStandOnTheStreetsClearOfBuildings) {
  for (std::int32_t i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("level index " + std::to_string(i));
    const LevelStats& stats = Load(i);
    const std::vector<Footprint> buildings = Buildings();
    ASSERT_GT(buildings.size(), 250u);
    for (const auto& point : stats.spawnPoints) {
      ASSERT_TRUE(point);
      const Vector3 p = point->transform().position();
      EXPECT_NEAR(p.y, 0.05, 0.01) << point->path();
      EXPECT_TRUE(Ground(p).has_value()) << point->path() << " is off the navigation mesh";
      float nearest = 1e9f;
      for (const Footprint& f : buildings)
        nearest = std::min(nearest, f.Distance(p));
      EXPECT_GE(nearest, 3.0f) << point->path() << " is inside or against a building";
    }
    const Vector3 gorilla = At("/GamePlay/GorillaPlayer").transform().position();
    EXPECT_EQ(Flat(gorilla, stats.spawnPoints.front()->transform().position()), 0);
    // A level's guns aim from the moment it is shown: none reaches the gorilla while it waits
    // through the introduction.
    for (const auto* gun : engine.FindObjectsOfType<kits::weapons::EnemyAim>())
      EXPECT_GT(Vector3::Distance(gun->transform().position(), gorilla), gun->range + 5)
          << gun->gameObject().path();
  }
}

// The introduction's shots are cameras under the level's first child, each shown for a time of
// its own; the mission names how many targets the level counts.
TEST_F(CareerLevels, IntroductionsAndMissionsFitTheirLevel) {
  int withIntro = 0;
  for (std::int32_t i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("level index " + std::to_string(i));
    const LevelStats& stats = Load(i);
    const engine::Transform* intro = stats.transform().GetChild(0);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->gameObject().name(), "Intro");
    EXPECT_EQ(stats.scenesTime.size(), stats.animScene.size());
    float total = 0;
    std::set<const engine::GameObject*> seen;
    for (std::size_t k = 0; k < stats.animScene.size(); ++k) {
      const auto& shot = stats.animScene[k];
      ASSERT_TRUE(shot);
      EXPECT_TRUE(seen.insert(shot.get()).second);
      EXPECT_TRUE(shot->transform().IsChildOf(*intro)) << shot->path();
      EXPECT_NE(shot->GetComponent<engine::Camera>(), nullptr) << shot->path();
      EXPECT_EQ(shot->activeSelf(), k == 0) << "one shot at a time, from the first";
      if (k < stats.scenesTime.size()) {
        EXPECT_GT(stats.scenesTime[k], 0);
        total += stats.scenesTime[k];
      }
    }
    EXPECT_LE(total, 12) << "the introduction keeps the player waiting";
    EXPECT_EQ(intro->gameObject().activeSelf(), !stats.animScene.empty());
    withIntro += !stats.animScene.empty();

    const std::string& mission = stats.missionText;
    EXPECT_NE(mission.find(std::to_string(stats.totalCount) + " "), std::string::npos) << mission;
    EXPECT_GT(stats.time, 0);
  }
  EXPECT_GE(withIntro, kLevels - 2);
}

// A player walking from the spawn point to the nearest station still standing, as many as the
// level counts on top of its police, at the gorilla's walking pace and two attacks a station,
// finishes within a few minutes.
TEST_F(CareerLevels, EachLevelIsAWalkOfAFewMinutes) {
  for (std::int32_t i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("level index " + std::to_string(i));
    const LevelStats& stats = Load(i);
    const auto* gorilla =
        At("/GamePlay/GorillaPlayer").GetComponent<kits::character::ThirdPersonController>();
    ASSERT_NE(gorilla, nullptr);
    Vector3 at = stats.spawnPoints.front()->transform().position();
    float walk = 0;
    std::vector<const engine::GameObject*> standing;
    for (const auto& target : stats.Buildings)
      standing.push_back(target.get());
    const int counted = stats.totalCount - stats.totalCar;
    for (int k = 0; k < counted; ++k) {
      std::optional<Approach> nearest;
      std::size_t which = 0;
      for (std::size_t t = 0; t < standing.size(); ++t) {
        const auto approach = ApproachTo(*standing[t], at);
        ASSERT_TRUE(approach) << standing[t]->path();
        if (!nearest || approach->walk < nearest->walk) {
          nearest = approach;
          which = t;
        }
      }
      ASSERT_TRUE(nearest);
      walk += nearest->walk;
      at = nearest->point;
      standing.erase(standing.begin() + static_cast<std::ptrdiff_t>(which));
    }
    const float seconds = walk / gorilla->walkSpeed + 1.0f * static_cast<float>(counted);
    EXPECT_LE(seconds, 240) << walk << " m";
  }
}

}  // namespace
