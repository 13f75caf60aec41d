// Proximity spawners: the distance band, the budget, the slots and their release.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services.h"
#include "game/combat/find_closest_heli.h"
#include "game/combat/findclosest_enemy.h"
#include "game/combat/point_state.h"
#include "game/level/level_stats.h"
#include "game/vehicles/police/police_car_controller.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using silverback::FindclosestEnemy;
using silverback::FindClosestHeli;
using silverback::LevelStats;
using silverback::pointState;

// Two pursuer templates, a level record that lists them with a budget of 10, and a spawner to
// which each test adds the component it needs. Errors logged during a test are collected, and any
// left at the end fail it.
class Spawners : public ::testing::Test {
 protected:
  Spawners() {
    engine::InstallServices(engine);
    engine.log().AddSink([this](engine::LogLevel severity, std::string_view line) {
      if (severity == engine::LogLevel::Error) errors.emplace_back(line);
    });
    carTemplate = &Pursuer("CopCar", false);
    heliTemplate = &Pursuer("CopHeli", true);
    level = &engine.CreateObject("Level").AddComponent<LevelStats>();
    level->PoliceCarSpwan = {carTemplate};
    level->heliSpwan = {heliTemplate};
    // Ten is more than the three slots can use at once, so the budget limits spawning only in
    // tests that lower it.
    level->totalCar = 10;
    spawner = &engine.CreateObject("Gorilla");
    // Away from the world origin, so distances measured from the origin instead of the spawner
    // would give other results.
    spawner->transform().SetPosition({5, 0, 5});
    engine.Frame();  // the level record publishes itself
  }
  // The message is streamed only when the expectation fails, so front() is not called on an empty
  // list. Tests that provoke errors clear the list themselves.
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }

  // The template lives in the templates scene, so Copies does not count it: two spawned cars give
  // 2, not 3.
  GameObject& Pursuer(const std::string& name, bool heli) {
    GameObject& t = engine.scenes().templates().CreateObject(name);
    auto& police = t.AddComponent<silverback::PoliceCarController>();
    police.heli = heli;
    police.policeCar = !heli;
    return t;
  }

  // A spawn point `distance` away from the spawner, along x.
  GameObject& Point(float distance, const std::string& name = "Point") {
    GameObject& p = engine.CreateObject(name);
    p.transform().SetPosition(spawner->transform().position() + Vector3{distance, 0, 0});
    // The quarter turn lets a test see that a pursuer takes over the point's rotation as well as
    // its position.
    p.transform().SetEulerAngles({0, 90, 0});
    p.AddComponent<pointState>();
    return p;
  }
  std::vector<Ref<GameObject>> Points(std::initializer_list<float> distances) {
    std::vector<Ref<GameObject>> points;
    for (float d : distances)
      points.emplace_back(&Point(d));
    return points;
  }
  // Needs a point that carries a pointState, since the component is dereferenced unchecked. The
  // bare object of the missing-state test must not be passed here.
  static bool Owned(const Ref<GameObject>& p) { return p->GetComponent<pointState>()->owned; }

  // Counts active objects with exactly this name, so a deactivated wreck is left out. The visitor
  // returns true to go on to the next object.
  int Copies(const std::string& name) {
    int n = 0;
    engine.ForEachActive([&](GameObject& o) {
      n += o.name() == name;
      return true;
    });
    return n;
  }

  // Sets just the outer edge of the band. The inner edge is the component's own, and the band test
  // pins it at 50: a point at 50 is refused, one at 50.5 is used.
  FindclosestEnemy& Cars(std::vector<Ref<GameObject>> points, float outer = 100) {
    auto& cars = spawner->AddComponent<FindclosestEnemy>();
    cars.pointsTospawn = std::move(points);
    cars.spawnDistance = outer;
    return cars;
  }

  engine::Engine engine;
  std::vector<std::string> errors;
  GameObject* carTemplate = nullptr;
  GameObject* heliTemplate = nullptr;
  LevelStats* level = nullptr;
  GameObject* spawner = nullptr;
};

TEST_F(Spawners, OnlyPointsStrictlyInsideTheBandAreUsed) {
  // Both edges are exclusive, so 50 and 100 are refused along with 30 and 150, while 50.5 and 99.5
  // are used. Slots fill in list order, which puts points[1] in the first and points[2] in the
  // second, and the budget falls from 10 to 8.
  const auto points = Points({50, 50.5f, 99.5f, 100, 30, 150});
  FindclosestEnemy& cars = Cars(points);
  engine.Frame();
  // A second frame shows that points already taken do not spawn again.
  engine.Frame();
  const bool used[] = {false, true, true, false, false, false};
  for (std::size_t i = 0; i < points.size(); ++i)
    EXPECT_EQ(Owned(points[i]), used[i]) << "point " << i;
  EXPECT_EQ(cars.tempObj, points[1]);
  EXPECT_EQ(cars.temp2, points[2]);
  EXPECT_FALSE(cars.temp3);
  EXPECT_TRUE(cars.one && cars.two && !cars.three);
  ASSERT_TRUE(cars.Enemy);
  EXPECT_EQ(cars.Enemy->transform().position(), points[1]->transform().position());
  EXPECT_TRUE(engine::Approximately(cars.Enemy->transform().eulerAngles(), {0, 90, 0}, 1e-3f));
  EXPECT_EQ(Copies("CopCar"), 2);
  EXPECT_EQ(level->totalCar, 8) << "each pursuer uses up one of the budget as it comes";
}

TEST_F(Spawners, OneFrameFillsSeveralSlotsUpToThree) {
  // All four points are inside the band, so the number of slots is what leaves the fourth one
  // free.
  const auto points = Points({60, 70, 80, 90});
  FindclosestEnemy& cars = Cars(points);
  engine.Frame();
  EXPECT_EQ(Copies("CopCar"), 3);
  EXPECT_TRUE(cars.Enemy && cars.Enemy2 && cars.Enemy3);
  EXPECT_FALSE(Owned(points[3]));
  engine.Frame();
  EXPECT_EQ(Copies("CopCar"), 3);
}

TEST_F(Spawners, TheBudgetLimitsSpawnsButNotReleases) {
  level->totalCar = 2;
  // Two of the four points stay free once the budget is spent. That matters for the second half,
  // since a release is started only while the scan still meets a free point.
  const auto points = Points({60, 70, 80, 90});
  FindclosestEnemy& cars = Cars(points);
  engine.Frame();
  EXPECT_EQ(Copies("CopCar"), 2);
  EXPECT_EQ(level->totalCar, 0);
  engine.Destroy(*cars.Enemy);
  // The extra 0.1 s covers the frames in which the car is destroyed and its loss noticed, before
  // the 5 s wait runs out.
  engine.AdvanceSeconds(5.1);
  EXPECT_FALSE(cars.tempObj) << "released with the budget used up";
  EXPECT_FALSE(Owned(points[0]));
  EXPECT_EQ(Copies("CopCar"), 1) << "and nothing new comes";
}

TEST_F(Spawners, ASlotIsReleasedFiveSecondsAfterItsCarIsGone) {
  // The point at 200 lies outside the band and is never filled. It is there to stay free, because
  // the scan starts no release when every point is taken.
  const auto points = Points({60, 70, 200});
  FindclosestEnemy& cars = Cars(points);
  engine.Frame();
  ASSERT_EQ(Copies("CopCar"), 2);
  engine.Destroy(*cars.Enemy);
  engine.Frame();  // destroyed at the end of this frame
  engine.Frame();  // the scan sees it gone and starts the release
  // A release has two stages: the slot's flag drops as soon as the loss is seen, while the point
  // itself stays held until the 5 s are over.
  EXPECT_FALSE(cars.one);
  EXPECT_TRUE(cars.tempObj);
  const double t0 = engine.time().timeAsDouble();
  engine.AdvanceSeconds(4.95);
  EXPECT_TRUE(Owned(points[0]));
  // Worked out from the clock, so the check falls 5.05 s after t0 however long the previous
  // advance really took.
  engine.AdvanceSeconds(5.05 - (engine.time().timeAsDouble() - t0));
  // Freed, and filled again at once: the point is inside the band and the budget lasts.
  EXPECT_EQ(cars.tempObj, points[0]);
  EXPECT_TRUE(cars.Enemy);
  EXPECT_EQ(Copies("CopCar"), 2);
}

TEST_F(Spawners, AWreckThatStillExistsKeepsItsSlot) {
  // The free point at 200 would let a release start, so the slot is kept because the wreck still
  // exists and not because the scan had nothing to visit.
  const auto points = Points({60, 200});
  FindclosestEnemy& cars = Cars(points);
  engine.Frame();
  cars.Enemy->SetActive(false);  // hit resolution deactivates wrecks, it does not destroy them
  engine.AdvanceSeconds(6);
  EXPECT_TRUE(cars.one);
  EXPECT_EQ(cars.tempObj, points[0]);
}

TEST_F(Spawners, ReleasesStartOnlyWhileTheScanVisitsAFreePoint) {
  const auto points = Points({60, 70});
  FindclosestEnemy& cars = Cars(points);
  engine.Frame();
  engine.Destroy(*cars.Enemy);
  engine.AdvanceSeconds(6);
  EXPECT_TRUE(cars.one) << "every point taken: no release is started";
  EXPECT_EQ(cars.tempObj, points[0]);
  // At 300 the new point is too far away to be filled, yet it is free, and that alone lets the
  // scan start the pending release.
  cars.pointsTospawn.emplace_back(&Point(300));
  engine.Frame();
  EXPECT_FALSE(cars.one);
  engine.AdvanceSeconds(5.05);
  EXPECT_TRUE(cars.Enemy) << "freed and filled again";
  EXPECT_EQ(Copies("CopCar"), 2);
}

TEST_F(Spawners, InAHelicopterLevelTheSlotHoldsTheHelicopterPoint) {
  level->heliLevel = true;
  const auto points = Points({60, 200});
  const auto heliPoints = Points({65, 205});
  // One slot spawns two pursuers here, a car at 60 and a helicopter at 65, and each costs one of
  // the budget: 10 - 2 = 8. The slot remembers the helicopter's point, so that is the one a
  // release can free.
  FindclosestEnemy& cars = Cars(points);
  cars.pointTospwanForheli = heliPoints;
  engine.Frame();
  EXPECT_EQ(Copies("CopCar"), 1);
  EXPECT_EQ(Copies("CopHeli"), 1);
  ASSERT_TRUE(cars.heli);
  EXPECT_EQ(cars.heli->transform().position(), heliPoints[0]->transform().position());
  EXPECT_EQ(cars.tempObj, heliPoints[0]);
  EXPECT_TRUE(Owned(points[0]));
  EXPECT_TRUE(Owned(heliPoints[0]));
  EXPECT_EQ(level->totalCar, 8);

  // Losing the car is enough to start the release, even though the helicopter is still there. The
  // car's point stays owned, so no new car comes.
  engine.Destroy(*cars.Enemy);
  engine.AdvanceSeconds(5.1);
  EXPECT_FALSE(Owned(heliPoints[0]));
  EXPECT_TRUE(Owned(points[0])) << "the police-car point is used once per level";
  EXPECT_EQ(Copies("CopCar"), 0);
}

TEST_F(Spawners, DisablingForgetsTheSlotsAndKeepsThePointsTaken) {
  const auto points = Points({60, 70, 200});
  FindclosestEnemy& cars = Cars(points);
  engine.Frame();
  engine.Destroy(*cars.Enemy);
  engine.Frame();
  engine.Frame();  // slot 1's release is under way
  // Disabling clears the slots but leaves the owned flags on the points. The first two points
  // therefore stay unusable after the spawner is enabled again.
  cars.SetEnabled(false);
  EXPECT_FALSE(cars.tempObj || cars.temp2 || cars.Enemy2 || cars.two);
  EXPECT_TRUE(Owned(points[0]) && Owned(points[1]));
  EXPECT_EQ(Copies("CopCar"), 1) << "spawned pursuers stay in play";
  // Moved from 200 to 80, the third point is now inside the band and is the one free point the
  // re-enabled spawner can take.
  points[2]->transform().SetPosition(spawner->transform().position() + Vector3{80, 0, 0});
  cars.SetEnabled(true);
  engine.Frame();
  EXPECT_EQ(cars.tempObj, points[2]);
  // Long enough for the release begun before the disabling to have fallen due. Had it survived, it
  // would have emptied the slot that now holds points[2].
  engine.AdvanceSeconds(5.1);
  EXPECT_EQ(cars.tempObj, points[2]) << "the old release does not free the new point";
  EXPECT_TRUE(Owned(points[2]));
  EXPECT_TRUE(Owned(points[0]));
}

TEST_F(Spawners, ReleasesStandStillWhilePaused) {
  // With the single pursuer spent, nothing refills the slot after its release, so the empty slot
  // can be observed at the end.
  level->totalCar = 1;
  const auto points = Points({60, 200});
  FindclosestEnemy& cars = Cars(points);
  engine.Frame();
  engine.Destroy(*cars.Enemy);
  engine.Frame();
  engine.Frame();
  engine.time().SetTimeScale(0);
  // Twice the release wait passes in real time, but none of it counts at a time scale of 0.
  engine.AdvanceSeconds(10);
  EXPECT_EQ(cars.tempObj, points[0]);
  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(5.05);
  EXPECT_FALSE(cars.tempObj);
  EXPECT_FALSE(Owned(points[0]));
}

TEST_F(Spawners, WithoutALevelNothingIsSpawned) {
  // The record goes at the end of the following frame, before either spawner is added. TearDown
  // also checks that the missing level is not logged as an error.
  engine.Destroy(level->gameObject());
  engine.Frame();
  const auto points = Points({60});
  Cars(points);
  spawner->AddComponent<FindClosestHeli>().pointsTospawn = Points({60});
  engine.AdvanceSeconds(1);
  EXPECT_EQ(Copies("CopCar") + Copies("CopHeli"), 0);
}

TEST_F(Spawners, MissingPointStatesAndTemplatesAreReportedOnce) {
  GameObject& bare = engine.CreateObject("Bare");
  // The spawner stands at (5, 0, 5), so this point is 65 away and inside the band. It is reached
  // and found to lack its state.
  bare.transform().SetPosition({70, 0, 5});
  Cars({&bare});
  // Half a second spans many frames, so exactly one entry shows that the report is not repeated by
  // every scan.
  engine.AdvanceSeconds(0.5);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("pointState"), std::string::npos) << errors[0];
  errors.clear();

  // The new point has its state, so the scan gets as far as choosing a template and finds the list
  // empty.
  level->PoliceCarSpwan.clear();
  spawner->GetComponent<FindclosestEnemy>()->pointsTospawn = Points({60});
  engine.AdvanceSeconds(0.5);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("police car templates"), std::string::npos) << errors[0];
  EXPECT_EQ(Copies("CopCar"), 0);
  errors.clear();
}

// ---------------------------------------------------------------------------------------------
// The helicopter spawner

TEST_F(Spawners, HelicoptersComeInsideTheirBandWithoutBudget) {
  level->totalCar = 0;
  // The inner edge is lower than for cars: 15 is refused and 15.5 used. The outer edge of 80 is
  // exclusive here too. Two helicopters come although the budget is 0.
  const auto points = Points({15, 15.5f, 40, 80});
  auto& helis = spawner->AddComponent<FindClosestHeli>();
  helis.pointsTospawn = points;
  helis.spawnDistance = 80;
  engine.log().Clear();
  engine.Frame();
  EXPECT_FALSE(Owned(points[0]));
  EXPECT_EQ(helis.tempObj, points[1]);
  EXPECT_EQ(helis.temp2, points[2]);
  EXPECT_FALSE(Owned(points[3]));
  EXPECT_EQ(Copies("CopHeli"), 2);
  // The whole log is compared, so both the number and the order of the lines count: the same pair
  // comes four times, with one different line after the second pair.
  EXPECT_EQ(engine.log().Lines(),
            (std::vector<std::string>{"EnemyHEre_2", "EnemyHEre", "EnemyHEre_2", "EnemyHEre",
                                      "Enemy not instan", "EnemyHEre_2", "EnemyHEre", "EnemyHEre_2",
                                      "EnemyHEre"}));
}

TEST_F(Spawners, TheHelicopterScanRestsWhileAllThreeAreAlive) {
  const auto points = Points({40, 50, 60, 70});
  auto& helis = spawner->AddComponent<FindClosestHeli>();
  helis.pointsTospawn = points;
  helis.spawnDistance = 100;
  engine.Frame();
  ASSERT_EQ(Copies("CopHeli"), 3);
  // The scan logs as it visits points, so a log that stays empty for a second shows that it did
  // not run.
  engine.log().Clear();
  engine.AdvanceSeconds(1);
  EXPECT_TRUE(engine.log().Lines().empty());
  engine.Destroy(*helis.Enemy2);
  engine.Frame();
  engine.Frame();
  EXPECT_FALSE(helis.two);
  engine.AdvanceSeconds(5.05);
  // points[1] comes before points[3] in the list, so the second slot gets its old point back.
  EXPECT_EQ(helis.temp2, points[1]) << "released, then taken again";
  EXPECT_TRUE(helis.Enemy2);
}

}  // namespace
