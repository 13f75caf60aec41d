// Hit resolution: what each attack does to each kind of object, the effects it leaves, the kills
// it reports and the routines that finish hit cars.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_world.h"
#include "engine/settings/settings_store.h"
#include "engine/tween/tweens.h"
#include "game/level/on_destroy_building.h"
#include "game/vehicles/police/switch_object_car_heli.h"

namespace combat_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// How the gorilla moves at the moment of the hit. It matters to the body alone: sprinting fells a
// "Building" but not a "PoliceBuilding", rolling fells both, and standing still harms neither.
enum class Move { Still, Sprint, Roll };

// One row of the hit table: the set-up down to fallCount, then the expected outcome. The rows name
// their fields, and C++ wants such initializers in declaration order, so moving a field here means
// moving it in the rows as well.
struct HitCase {
  const char* name;
  AttacksType attack;
  Move move;
  const char* layer;
  std::int32_t health;
  bool targeted;
  int fallCount;  // OnDestroyBuilding count; 0 for none
  // What follows.
  std::int32_t healthAfter;
  // Destroyed means switched off: the object stays in memory, so its health and children can still
  // be read after the hit.
  bool destroyed;
  int kills;
  const char* burst;  // the burst template copied where it fell, or null
  // Copies of Toon0 and Toon1 together, since a hit may leave either.
  int toons;
  bool sound;
  // The own active flag of the "Cracks" child, which stays on even when the building around it is
  // switched off.
  bool cracks;
  // Just "DisableIt" and "Building" are compared, in the order written.
  std::vector<std::string> lines;  // log lines written
};

// GoogleTest finds this through the namespace of HitCase and uses it to show the parameter. It has
// to stay in that namespace; otherwise a failure would print the raw bytes of the row.
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name;
}

class HitTable : public CombatWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, ResolvesTheHitByLayerAndAttack) {
  const HitCase& c = GetParam();
  GameObject& hit = Building(c.layer, c.health, c.targeted);
  // A row with 0 gets no component at all, which is a different case from a component whose count
  // is 0.
  if (c.fallCount) hit.AddComponent<silverback::OnDestroyBuilding>().count = c.fallCount;
  // The contact spark is itself a copy of Burst0, so leaving it on would upset the burst count in
  // the rows where the body hits.
  body->hitParticle = false;  // the body's sparks have a test of their own
  if (c.move == Move::Sprint) Sprint();
  if (c.move == Move::Roll) Roll();
  // Cleared after the moves, so the lines read below come from the hit alone.
  engine.log().Clear();
  const Vector3 at = hit.transform().position();

  // The body acts on contacts and the attacks on trigger entries, so the row's attack decides how
  // the hit is delivered. For a building at (30, 0, 30) the contact is at (30, 2, 26), on the side
  // facing -Z.
  if (c.attack == AttacksType::Walking)
    Touch(hit, at + Vector3{0, 2, -4}, {0, 0, -1});
  else
    Trigger(c.attack, hit);

  // Health is not held at zero: a hit of 100 on a building with 50 leaves -50.
  EXPECT_EQ(hit.GetComponent<silverback::Health>()->health, c.healthAfter);
  EXPECT_EQ(hit.activeSelf(), !c.destroyed);
  EXPECT_EQ(Kills(), c.kills) << "kills are reported at the moment of the hit";
  // Both names are checked in every row, so a hit that leaves the wrong burst fails as well as one
  // that leaves none.
  for (const char* burst : {"Burst0", "Burst2"}) {
    const bool wanted = c.burst && std::string(c.burst) == burst;
    // An ASSERT, because the copy is read by index right after.
    ASSERT_EQ(Copies(burst), wanted ? 1 : 0) << burst;
    if (wanted) {
      EXPECT_EQ(CopiesOf(burst)[0]->transform().position(), at);
    }
  }
  const int toons = Copies("Toon0") + Copies("Toon1");
  EXPECT_EQ(toons, c.toons);
  EXPECT_EQ(sound->isPlaying(), c.sound);
  // The flag is the child's own. ComboFellsTarget expects it on although the building is already
  // off.
  EXPECT_EQ(hit.transform().Find("Cracks")->gameObject().activeSelf(), c.cracks);
  std::vector<std::string> lines;
  for (const std::string& line : engine.log().Lines())
    if (line == "DisableIt" || line == "Building") lines.push_back(line);
  EXPECT_EQ(lines, c.lines);
  // A fall is stored under "Buildings" only along with the "DisableIt" line.
  // BodyRollOnMarkedBuilding has count 7 and stores 7; PunchExactlyZeroDestroys has count 4 but
  // logs just "Building", so the stored value stays 0.
  const bool recorded = !c.lines.empty() && c.lines.front() == "DisableIt";
  EXPECT_EQ(engine.prefs().GetInt("Buildings"), recorded ? c.fallCount : 0);

  // Effects go after their time: bursts and toons after 1 s, sparks on the building after 1 s
  // (attacks) or 3 s (the body).
  engine.AdvanceSeconds(1.05);
  EXPECT_EQ(Copies("Burst0") + Copies("Burst2") + Copies("Toon0") + Copies("Toon1"), 0);
}

// A hit that counts takes 100 health, except Punch and Boxing on a "Building", which take 30; the
// object falls at zero or below. The body leaves Burst2 and the attacks Burst0. A target on the
// "Building" layer is no kill, whatever fells it. Combo alone shows the cracks, and only on a
// "PoliceBuilding" target. Punch logs "Building" on each hit of that layer, even one that does not
// destroy. A target felled by Boxing makes no sound.
const HitCase kHits[] = {
    // "Building": the body only while sprinting or rolling, a marked building records its fall.
    {.name = "BodyStillOnBuilding",
     .attack = AttacksType::Walking,
     .move = Move::Still,
     .layer = "Building",
     .health = 100,
     .targeted = false,
     .fallCount = 0,
     .healthAfter = 100,
     .destroyed = false,
     .kills = 0,
     .burst = nullptr,
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {}},
    {.name = "BodySprintOnBuilding",
     .attack = AttacksType::Walking,
     .move = Move::Sprint,
     .layer = "Building",
     .health = 100,
     .targeted = false,
     .fallCount = 0,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 0,
     .burst = "Burst2",
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {}},
    {.name = "BodyRollOnMarkedBuilding",
     .attack = AttacksType::Walking,
     .move = Move::Roll,
     .layer = "Building",
     .health = 100,
     .targeted = false,
     .fallCount = 7,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 0,
     .burst = "Burst2",
     .toons = 1,
     .sound = true,
     .cracks = false,
     .lines = {"DisableIt"}},
    {.name = "BodyOnFlaggedBuildingNoKill",
     .attack = AttacksType::Walking,
     .move = Move::Sprint,
     .layer = "Building",
     .health = 50,
     .targeted = true,
     .fallCount = 0,
     .healthAfter = -50,
     .destroyed = true,
     .kills = 0,
     .burst = "Burst2",
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {}},
    {.name = "ComboOnBuilding",
     .attack = AttacksType::Combo,
     .move = Move::Still,
     .layer = "Building",
     .health = 100,
     .targeted = false,
     .fallCount = 0,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 0,
     .burst = "Burst0",
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {}},
    {.name = "ComboOnFlaggedBuildingNoKill",
     .attack = AttacksType::Combo,
     .move = Move::Still,
     .layer = "Building",
     .health = 100,
     .targeted = true,
     .fallCount = 5,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 0,
     .burst = "Burst0",
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {}},
    {.name = "PunchOnBuildingTakes30",
     .attack = AttacksType::Punch,
     .move = Move::Still,
     .layer = "Building",
     .health = 100,
     .targeted = false,
     .fallCount = 0,
     .healthAfter = 70,
     .destroyed = false,
     .kills = 0,
     .burst = nullptr,
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {"Building"}},
    {.name = "PunchExactlyZeroDestroys",
     .attack = AttacksType::Punch,
     .move = Move::Still,
     .layer = "Building",
     .health = 30,
     .targeted = false,
     .fallCount = 4,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 0,
     .burst = "Burst0",
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {"Building"}},
    {.name = "BoxingOnBuildingTakes30",
     .attack = AttacksType::Boxing,
     .move = Move::Still,
     .layer = "Building",
     .health = 100,
     .targeted = false,
     .fallCount = 3,
     .healthAfter = 70,
     .destroyed = false,
     .kills = 0,
     .burst = nullptr,
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {}},
    {.name = "BoxingFellsMarkedBuilding",
     .attack = AttacksType::Boxing,
     .move = Move::Still,
     .layer = "Building",
     .health = 30,
     .targeted = false,
     .fallCount = 3,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 0,
     .burst = "Burst0",
     .toons = 1,
     .sound = false,
     .cracks = false,
     .lines = {"DisableIt"}},

    // "PoliceBuilding": the body only while rolling; a kill only for a target.
    {.name = "BodySprintOnPoliceBuilding",
     .attack = AttacksType::Walking,
     .move = Move::Sprint,
     .layer = "PoliceBuilding",
     .health = 100,
     .targeted = true,
     .fallCount = 0,
     .healthAfter = 100,
     .destroyed = false,
     .kills = 0,
     .burst = nullptr,
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {}},
    {.name = "BodyRollOnTarget",
     .attack = AttacksType::Walking,
     .move = Move::Roll,
     .layer = "PoliceBuilding",
     .health = 100,
     .targeted = true,
     .fallCount = 0,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 1,
     .burst = "Burst2",
     .toons = 1,
     .sound = true,
     .cracks = false,
     .lines = {"DisableIt"}},
    {.name = "BodyRollOnOtherPoliceBuilding",
     .attack = AttacksType::Walking,
     .move = Move::Roll,
     .layer = "PoliceBuilding",
     .health = 100,
     .targeted = false,
     .fallCount = 0,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 0,
     .burst = "Burst2",
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {"DisableIt"}},
    {.name = "ComboOnTargetShowsCracks",
     .attack = AttacksType::Combo,
     .move = Move::Still,
     .layer = "PoliceBuilding",
     .health = 200,
     .targeted = true,
     .fallCount = 0,
     .healthAfter = 100,
     .destroyed = false,
     .kills = 0,
     .burst = nullptr,
     .toons = 0,
     .sound = false,
     .cracks = true,
     .lines = {}},
    {.name = "ComboFellsTarget",
     .attack = AttacksType::Combo,
     .move = Move::Still,
     .layer = "PoliceBuilding",
     .health = 100,
     .targeted = true,
     .fallCount = 0,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 1,
     .burst = "Burst0",
     .toons = 1,
     .sound = true,
     .cracks = true,
     .lines = {}},
    {.name = "ComboOnOtherPoliceBuilding",
     .attack = AttacksType::Combo,
     .move = Move::Still,
     .layer = "PoliceBuilding",
     .health = 100,
     .targeted = false,
     .fallCount = 0,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 0,
     .burst = "Burst0",
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {}},
    {.name = "PunchFellsTarget",
     .attack = AttacksType::Punch,
     .move = Move::Still,
     .layer = "PoliceBuilding",
     .health = 100,
     .targeted = true,
     .fallCount = 0,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 1,
     .burst = "Burst0",
     .toons = 1,
     .sound = true,
     .cracks = false,
     .lines = {}},
    {.name = "PunchOnOtherPoliceBuilding",
     .attack = AttacksType::Punch,
     .move = Move::Still,
     .layer = "PoliceBuilding",
     .health = 50,
     .targeted = false,
     .fallCount = 0,
     .healthAfter = -50,
     .destroyed = true,
     .kills = 0,
     .burst = "Burst0",
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {}},
    {.name = "BoxingFellsTargetSilently",
     .attack = AttacksType::Boxing,
     .move = Move::Still,
     .layer = "PoliceBuilding",
     .health = 100,
     .targeted = true,
     .fallCount = 0,
     .healthAfter = 0,
     .destroyed = true,
     .kills = 1,
     .burst = "Burst0",
     .toons = 1,
     .sound = false,
     .cracks = false,
     .lines = {}},
    {.name = "BoxingOnTargetTakes100",
     .attack = AttacksType::Boxing,
     .move = Move::Still,
     .layer = "PoliceBuilding",
     .health = 200,
     .targeted = true,
     .fallCount = 0,
     .healthAfter = 100,
     .destroyed = false,
     .kills = 0,
     .burst = nullptr,
     .toons = 0,
     .sound = false,
     .cracks = false,
     .lines = {}},
};

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layers, HitTable, ::testing::ValuesIn(kHits),
                         [](const auto& param) { return std::string(param.param.name); });

// The health goes 200, 100, 0. The two hits come in the same frame, so nothing may hold back a
// second hit that follows at once.
TEST_F(CombatWorld, ATargetWith200HealthFallsToTheSecondHitOf100) {
  GameObject& station = Building("PoliceBuilding", 200, true);
  Trigger(AttacksType::Combo, station);
  EXPECT_TRUE(station.activeSelf());
  EXPECT_TRUE(station.transform().Find("Cracks")->gameObject().activeSelf());
  EXPECT_EQ(Kills(), 0);
  Trigger(AttacksType::Combo, station);
  // Reaching exactly zero is enough to fall.
  EXPECT_FALSE(station.activeSelf());
  EXPECT_EQ(Kills(), 1);
  // The cracks go with the building.
  EXPECT_FALSE(station.transform().Find("Cracks")->gameObject().activeInHierarchy());
  // The toon effect of a Combo kill sits under the "ToonParticle" object, 20 above the building.
  ASSERT_EQ(toonParent->transform().childCount(), 1);
  // The station stands at (30, 0, 30), so the effect is at (30, 20, 30). The one child checked
  // above also shows that the first hit, which destroyed nothing, left no toon effect.
  EXPECT_EQ(toonParent->transform().GetChild(0)->position(),
            (station.transform().position() + Vector3{0, 20, 0}));
}

TEST_F(CombatWorld, EveryBuildingHitShakesTheBuildingWithOrWithoutHealth) {
  GameObject& wall = Building("Building", 100, false);
  // The frame that follows lets the removal take effect, so the punch meets a building that has no
  // Health.
  engine.Destroy(*wall.GetComponent<silverback::Health>());
  engine.Frame();
  Trigger(AttacksType::Punch, wall);
  engine.AdvanceSeconds(0.15);
  // The shake is caught in the middle at 0.15 s. By 0.65 s the building must be back at its first
  // rotation, or repeated hits would leave it leaning.
  EXPECT_GT(engine::Quaternion::Angle(wall.transform().rotation(), engine::Quaternion::identity()),
            0.01f);
  engine.AdvanceSeconds(0.5);
  EXPECT_LT(engine::Quaternion::Angle(wall.transform().rotation(), engine::Quaternion::identity()),
            1e-3f);
  EXPECT_TRUE(wall.activeSelf());
}

// The gorilla stands still here, so the contact does no damage: the sparks do not depend on it.
// Burst0 is placed free at the contact point, and Wreck1 is made a child of the building at the
// same point.
TEST_F(CombatWorld, BodyContactSparksAtThePointAndOnTheBuilding) {
  GameObject& station = Building("PoliceBuilding", 100, true);
  const Vector3 contact{30, 2, 26};
  Touch(station, contact, {0, 0, -1});
  ASSERT_EQ(Copies("Burst0"), 1);
  GameObject& spark = *CopiesOf("Burst0")[0];
  EXPECT_EQ(spark.transform().position(), contact);
  EXPECT_TRUE(engine::Approximately(spark.transform().up(), {0, 0, -1}, 1e-4f))
      << "turned from up onto the contact's normal";
  ASSERT_EQ(Copies("Wreck1"), 1);
  EXPECT_EQ(CopiesOf("Wreck1")[0]->transform().parent(), &station.transform());
  EXPECT_EQ(CopiesOf("Wreck1")[0]->transform().position(), contact);
  // The two sparks have different lifetimes. At 1.05 s the free one is gone and the attached one
  // is still there; at 3.05 s, past its 3 s, that one is gone too.
  engine.AdvanceSeconds(1.05);
  EXPECT_EQ(Copies("Burst0"), 0);
  EXPECT_EQ(Copies("Wreck1"), 1);
  engine.AdvanceSeconds(2);
  EXPECT_EQ(Copies("Wreck1"), 0);
}

TEST_F(CombatWorld, AttackSparkIsAttachedToTheBuildingForASecond) {
  // Each attack gets a new block. The spark of the first has to be gone before the second hit, or
  // the count of 1 would not hold.
  for (AttacksType attack : {AttacksType::Punch, AttacksType::Boxing}) {
    GameObject& block = Building("Building", 100, false);
    Trigger(attack, block);
    ASSERT_EQ(Copies("Wreck1"), 1);
    EXPECT_EQ(CopiesOf("Wreck1")[0]->transform().parent(), &block.transform());
    engine.AdvanceSeconds(1.05);
    EXPECT_EQ(Copies("Wreck1"), 0);
  }
  // Without hitParticle, no spark.
  HitDamage& punch = *attacks[2]->GetComponent<HitDamage>();
  // The attack volumes sit in slots 1 to 3 of `attacks`, and slot 2 is Punch.
  punch.hitParticle = false;
  Trigger(AttacksType::Punch, Building("Building", 100, false));
  EXPECT_EQ(Copies("Wreck1"), 0);
}

// Damage from the body needs the instance's own character controller. The statue has none, so its
// contacts may leave sparks but must not harm buildings or cars, report kills or pause the
// traffic.
TEST_F(CombatWorld, AWalkingInstanceWithoutControllerNeverDamages) {
  GameObject& other = engine.CreateObject("Statue");
  other.AddComponent<engine::BoxCollider>();
  HitDamage& walking = other.AddComponent<HitDamage>();
  walking.hitParticle = true;
  // The statue borrows the gorilla's effects, so its sparks are copies that can be counted under
  // the same names.
  walking.Hitparticles = body->Hitparticles;
  EXPECT_FALSE(walking.cc);
  Sprint();  // the gorilla sprints; the statue's instance has no controller of its own

  GameObject& block = Building("Building", 100, false);
  GameObject& station = Building("PoliceBuilding", 100, true);
  GameObject& car = Car("Traffic AI");
  GameObject& cop = Car("PoliceCar");
  // Delivered to the statue directly, with the contact given by hand, so that its HitDamage
  // answers and not the gorilla's.
  for (GameObject* hit : {&block, &station, &car, &cop})
    physics->DeliverCollisionEnter(other, *hit->GetComponent<engine::Collider>(),
                                   {engine::ContactPoint{{0, 1, 0}, {0, 1, 0}}});
  EXPECT_EQ(block.GetComponent<silverback::Health>()->health, 100);
  EXPECT_EQ(station.GetComponent<silverback::Health>()->health, 100);
  // Four contacts but two sparks: the two cars leave none.
  EXPECT_EQ(Copies("Burst0"), 2) << "sparks at both buildings' contacts";
  EXPECT_EQ(Kills(), 0);
  EXPECT_TRUE(traffic->enabled());
  // A second is longer than the 0.8 s a body hit takes to wreck a traffic car, so a wreck started
  // by mistake would show by now. The height check then shows that the car was not flung either.
  engine.AdvanceSeconds(1);
  EXPECT_TRUE(car.activeSelf());
  EXPECT_TRUE(cop.activeSelf());
  EXPECT_NEAR(car.transform().position().y, 0.5f, 1e-4f);
}

// Contacts belong to the body and trigger entries to the attacks. An instance that answered both
// could count a single hit twice.
TEST_F(CombatWorld, EachInstanceResolvesOnlyItsOwnKindOfContact) {
  GameObject& block = Building("Building", 100, false);
  // The attacks ignore contacts (the gorilla's body, standing still, does nothing either)...
  for (int type = 1; type <= 3; ++type)
    physics->DeliverCollisionEnter(*attacks[type], *block.GetComponent<engine::Collider>(), {});
  EXPECT_EQ(block.GetComponent<silverback::Health>()->health, 100);
  // ...and the body ignores trigger entries, even while sprinting.
  Sprint();
  // Sent to the gorilla itself, in a move that would fell this building on a contact.
  physics->DeliverTriggerEnter(*gorilla, *block.GetComponent<engine::Collider>());
  EXPECT_EQ(block.GetComponent<silverback::Health>()->health, 100);
}

// ---------------------------------------------------------------------------------------------
// Cars

struct CarCase {
  const char* name;
  AttacksType attack;
  // In seconds from the hit, like resumedAt.
  double firstWait;  // until the car is wrecked
  double resumedAt;  // traffic spawning comes back (traffic cars)
};

class TrafficHits : public CombatWorld, public ::testing::WithParamInterface<CarCase> {};

// Follows one hit car through its whole routine: spawning stops at once, the car is flung up, then
// it is swapped for a wreck, and spawning comes back as the wreck goes.
TEST_P(TrafficHits, PauseSpawningFlingWreckAndResume) {
  const CarCase& c = GetParam();
  GameObject& car = Car("Traffic AI");
  if (c.attack == AttacksType::Walking) Sprint();
  const Vector3 at = car.transform().position();
  const double hitTime = engine.time().timeAsDouble();
  if (c.attack == AttacksType::Walking)
    Touch(car, at);
  else
    Trigger(c.attack, car);
  EXPECT_FALSE(traffic->enabled());
  EXPECT_EQ(Kills(), 0) << "traffic is never a kill";

  // Advances to a time counted from the hit, not by a step, so rounding to whole frames does not
  // add up over the checks. until(0.48) followed by until(0.52) moves on by about 0.04 s. The
  // times must rise from call to call.
  auto until = [&](double t) { engine.AdvanceSeconds(hitTime + t - engine.time().timeAsDouble()); };
  until(c.firstWait - 0.02);
  EXPECT_TRUE(car.activeSelf());
  // The car starts at 0.5 and must have reached the top just before it is wrecked.
  EXPECT_NEAR(car.transform().position().y, 10, 0.05f) << "flung up to a height of 10";
  EXPECT_EQ(Copies("Wreck1"), 0);
  until(c.firstWait + 0.02);
  EXPECT_FALSE(car.activeSelf());
  ASSERT_EQ(Copies("Wreck1"), 1);
  EXPECT_EQ(Copies("AICarPart"), 1);
  // Wrecking the car does not bring the traffic back; spawning stays off while the wreck lies
  // there.
  EXPECT_FALSE(traffic->enabled());

  until(c.resumedAt - 0.02);
  EXPECT_FALSE(traffic->enabled());
  until(c.resumedAt + 0.02);
  EXPECT_TRUE(traffic->enabled());
  EXPECT_EQ(Copies("Wreck1"), 0) << "the wreck lasts 3 s";
}

// Combo wrecks the car after 0.5 s and the body after 0.8 s. Both resume 3 s after that, at 3.5 s
// and 3.8 s.
INSTANTIATE_TEST_SUITE_P(Attacks, TrafficHits,
                         ::testing::Values(CarCase{"Combo", AttacksType::Combo, 0.5, 3.5},
                                           CarCase{"Body", AttacksType::Walking, 0.8, 3.8}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CombatWorld, PunchAndBoxingLeaveCarsAloneAndTheBodyNeedsSpeed) {
  GameObject& car = Car("Traffic AI");
  GameObject& cop = Car("PoliceCar");
  for (GameObject* hit : {&car, &cop}) {
    Trigger(AttacksType::Punch, *hit);
    Trigger(AttacksType::Boxing, *hit);
    Touch(*hit);  // standing still
  }
  // Longer than either wait before a wreck, so a routine started by mistake would have switched a
  // car off by now.
  engine.AdvanceSeconds(1);
  EXPECT_TRUE(car.activeSelf());
  EXPECT_TRUE(cop.activeSelf());
  EXPECT_TRUE(traffic->enabled());
  EXPECT_EQ(Kills(), 0);
}

TEST_F(CombatWorld, APoliceVehicleIsAKillAtTheMomentOfTheHit) {
  GameObject& cop = Car("PoliceCar");
  Trigger(AttacksType::Combo, cop);
  EXPECT_EQ(Kills(), 1);
  EXPECT_TRUE(traffic->enabled()) << "police hits leave traffic alone";
  // The checks at 0.48 s and 0.52 s lie on either side of the 0.5 s wait: the kill is already
  // counted, but the vehicle and its effects change only at the end of the wait.
  engine.AdvanceSeconds(0.48);
  EXPECT_TRUE(cop.activeSelf());
  EXPECT_EQ(Copies("Toon0") + Copies("Toon1"), 0);
  engine.AdvanceSeconds(0.04);
  EXPECT_FALSE(cop.activeSelf());
  ASSERT_EQ(Copies("Wreck1"), 1);
  const Vector3 w = CopiesOf("Wreck1")[0]->transform().position();
  EXPECT_EQ(Copies("Toon0") + Copies("Toon1"), 1);
  // Either toon template may have been copied, so the one that has a copy is taken.
  GameObject& toon = *(Copies("Toon0") ? CopiesOf("Toon0") : CopiesOf("Toon1"))[0];
  // Measured from the wreck and 10 above it, where a building's toon effect is 20 above the
  // building.
  EXPECT_EQ(toon.transform().position(), (w + Vector3{0, 10, 0}));
  EXPECT_TRUE(sound->isPlaying());

  // The body while sprinting: the kill comes at the contact too.
  GameObject& cop2 = Car("PoliceCar");
  Sprint();
  Touch(cop2);
  EXPECT_EQ(Kills(), 2);
  // A police vehicle hit by the body is gone after the same 0.5 s as with Combo, not after the 0.8
  // s a traffic car takes.
  engine.AdvanceSeconds(0.52);
  EXPECT_FALSE(cop2.activeSelf());
}

// One police vehicle destroyed is one kill: however often it is touched before it is gone (it
// rises with the gorilla), it counts once and is wrecked once, then leaves with its wreck.
TEST_F(CombatWorld, APoliceVehicleTouchedAgainCountsOnceAndLeavesWithItsWreck) {
  GameObject& cop = Car("PoliceCar");
  // The Ref turns false once the object is gone, which a plain reference cannot tell. After that
  // point `cop` itself must not be used.
  const engine::Ref<GameObject> copRef(cop);
  Trigger(AttacksType::Combo, cop);
  engine.AdvanceSeconds(0.2);
  Trigger(AttacksType::Combo, cop);
  Sprint();
  Touch(cop);
  EXPECT_EQ(Kills(), 1);
  // This is 0.52 s after the first hit: the wait runs from that one, and the later touches do not
  // restart it.
  engine.AdvanceSeconds(0.32);
  EXPECT_FALSE(cop.activeSelf());
  EXPECT_EQ(Copies("Wreck1"), 1);
  // Now at 1.02 s. A second routine begun by the touches at 0.2 s would have left its own wreck at
  // about 0.7 s.
  engine.AdvanceSeconds(0.5);
  EXPECT_EQ(Copies("Wreck1"), 1) << "wrecked once";
  EXPECT_EQ(Kills(), 1);
  // Now at 3.62 s, past the 3.5 s at which a wreck made at 0.5 s and lasting 3 s goes.
  engine.AdvanceSeconds(2.6);
  EXPECT_FALSE(copRef) << "the pursuer is gone with its wreck";
  EXPECT_EQ(Copies("Wreck1"), 0);

  // Another vehicle is another kill.
  Touch(Car("PoliceCar"));
  EXPECT_EQ(Kills(), 2);
}

TEST_F(CombatWorld, ARehitTrafficCarStartsASecondRoutine) {
  // A traffic car touched twice before it is wrecked: two wrecks, and two resumes, the first of
  // them while the second routine still waits.
  GameObject& car = Car("Traffic AI");
  // All times below count from the first hit. The hits at 0 and 0.2 s give wrecks at 0.5 and 0.7 s
  // and resumes at 3.5 and 3.7 s, and each check comes 0.05 s after one of these.
  const double t0 = engine.time().timeAsDouble();
  auto until = [&](double t) { engine.AdvanceSeconds(t0 + t - engine.time().timeAsDouble()); };
  Trigger(AttacksType::Combo, car);
  until(0.2);
  Trigger(AttacksType::Combo, car);
  until(0.55);
  EXPECT_FALSE(car.activeSelf());
  EXPECT_EQ(Copies("AICarPart"), 1);
  until(0.75);
  // The second routine runs to its end although the first has already switched the car off.
  EXPECT_EQ(Copies("AICarPart"), 2);
  until(3.55);
  EXPECT_TRUE(traffic->enabled());
  // Switched off by hand, because spawning is already back on and the second resume could not be
  // seen otherwise.
  traffic->SetEnabled(false);
  until(3.75);
  EXPECT_TRUE(traffic->enabled());
}

TEST_F(CombatWorld, AHelicopterLeavesTheHelicopterWreck) {
  GameObject& heli = Car("PoliceCar", true);
  GameObject& car = Car("PoliceCar", false);
  // The helicopter is hit first, and the checks below count on its wreck coming first in the list.
  Trigger(AttacksType::Combo, heli);
  Trigger(AttacksType::Combo, car);
  engine.AdvanceSeconds(0.52);
  const auto wrecks = CopiesOf("Wreck1");
  ASSERT_EQ(wrecks.size(), 2u);
  // Both wrecks are copies of the same template and carry both models; this flag tells them apart.
  EXPECT_TRUE(wrecks[0]->GetComponent<silverback::SwitchObjectCarHeli>()->heli);
  EXPECT_FALSE(wrecks[1]->GetComponent<silverback::SwitchObjectCarHeli>()->heli);
  // The model that fits the flag is checked a quarter of a second after the wreck appears, not at
  // once.
  engine.AdvanceSeconds(0.25);
  EXPECT_TRUE(wrecks[0]->transform().Find("HeliWreck")->gameObject().activeSelf());
  EXPECT_FALSE(wrecks[0]->transform().Find("CarWreck")->gameObject().activeSelf());
  EXPECT_TRUE(wrecks[1]->transform().Find("CarWreck")->gameObject().activeSelf());
  EXPECT_FALSE(wrecks[1]->transform().Find("HeliWreck")->gameObject().activeSelf());
}

// What the hit does at once, such as stopping the spawning, still happens; the waits after it run
// on scaled time and stand still at scale 0.
TEST_F(CombatWorld, HitsStandStillWhilePaused) {
  GameObject& car = Car("Traffic AI");
  Trigger(AttacksType::Combo, car);
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(5);
  EXPECT_TRUE(car.activeSelf());
  EXPECT_FALSE(traffic->enabled());
  engine.time().SetTimeScale(1);
  // None of the 5 paused seconds count, so the full 0.5 s must still pass before the car is
  // wrecked.
  engine.AdvanceSeconds(0.52);
  EXPECT_FALSE(car.activeSelf());
  engine.AdvanceSeconds(3);
  EXPECT_TRUE(traffic->enabled());
}

// ---------------------------------------------------------------------------------------------
// What the scene lacks

struct MissingCase {
  const char* name;
  // Runs once, before both hits, and takes away the part the case is about.
  std::function<void(CombatWorld&)> spoil;
  // Runs twice and so must make a new target each time, as a vehicle or building already destroyed
  // would not give the second kill.
  std::function<void(CombatWorld&)> hit;
  // Text that has to appear somewhere in the single error line.
  const char* mentions;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.name;
}

class MissingParts : public CombatWorld, public ::testing::WithParamInterface<MissingCase> {};

// Two hits meet the same gap but may write one line between them, so the error is reported once
// and not at each hit.
TEST_P(MissingParts, SkipTheirStepWithOneErrorLine) {
  const MissingCase& c = GetParam();
  c.spoil(*this);
  c.hit(*this);
  c.hit(*this);
  // Outlasts the 0.5 s wait of a police vehicle, so errors from the wrecking step are in before
  // the lines are counted.
  engine.AdvanceSeconds(0.6);
  // Taking the lines also keeps TearDown from failing the test over errors that are expected here.
  const auto lines = TakeErrors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << lines[0];
  EXPECT_EQ(Kills(), 2) << "the kill is still reported";
}

// A new station that falls to one hit of 100 and is flagged as a target, so each call followed by
// a hit gives exactly one kill.
GameObject& Target(CombatWorld& w) {
  return w.Building("PoliceBuilding", 100, true);
}

// The lambdas capture nothing and take the world as an argument, because the table is built before
// any fixture exists. The last case spoils nothing in advance: its hit creates the car without the
// controller.
const MissingCase kMissing[] = {
    {"TooFewEffects",
     [](CombatWorld& w) { w.attacks[1]->GetComponent<HitDamage>()->Hitparticles.resize(1); },
     [](CombatWorld& w) { w.Trigger(AttacksType::Combo, w.Car("PoliceCar")); }, "Hitparticles"},
    {"NoToonParent", [](CombatWorld& w) { w.toonParent->SetActive(false); },
     [](CombatWorld& w) { w.Trigger(AttacksType::Combo, Target(w)); }, "ToonParticle"},
    {"NoToonEffects", [](CombatWorld& w) { w.powers->_ToonParticles.clear(); },
     [](CombatWorld& w) { w.Trigger(AttacksType::Punch, Target(w)); }, "toon effects"},
    {"PoliceCarWithoutController", [](CombatWorld&) {},
     [](CombatWorld& w) { w.Trigger(AttacksType::Combo, w.Car("PoliceCar", false, false)); },
     "PoliceCarController"},
};

INSTANTIATE_TEST_SUITE_P(Scene, MissingParts, ::testing::ValuesIn(kMissing),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace combat_test
