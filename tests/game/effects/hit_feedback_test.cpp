// What a player sees of a hit: the flash on what was hit, the cracks of a building that still
// stands, the camera's jolt, the pieces and rubble of one that falls, and the pop-up of a kill.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/particle_pool.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/combat/combat_world.h"
#include "game/combat/shake_cam.h"
#include "game/combat/show_hit_image.h"
#include "game/effects/hit_flash.h"
#include "game/effects/score_popup.h"
#include "game/effects/wreck_landing.h"
#include "game/level/level_stats.h"
#include "game/vehicles/police/switch_object_car_heli.h"
#include "kits/fracture/mesh_fracturer.h"

namespace combat_test {
namespace {

using engine::GameObject;

class HitFeedback : public CombatWorld {
 protected:
  // A building that draws: its block as a child, as the city's are.
  GameObject& Drawn(const std::string& layer, int health, bool targeted) {
    // The block's centre is at 5 and its height scale is 10, so a unit-high block stands with its
    // foot at the building's origin. Flash finds it by the name "Block".
    GameObject& building = Building(layer, health, targeted);
    GameObject& block =
        engine.scenes().GetActiveScene().CreateObject("Block", &building.transform());
    block.transform().SetLocalPosition({0, 5, 0});
    block.transform().SetLocalScale({8, 10, 8});
    block.AddComponent<engine::MeshRenderer>();
    return building;
  }
  // Works for buildings made by Drawn: without a "Block" child that has a renderer, the chain
  // would dereference null.
  float Flash(GameObject& building) {
    return building.transform()
        .Find("Block")
        ->gameObject()
        .GetComponent<engine::MeshRenderer>()
        ->flash;
  }
  // A building never cracked has no "DamageCracks" child, and counts as 0 instead of failing.
  int CrackLines(GameObject& building) {
    engine::Transform* cracks = building.transform().Find("DamageCracks");
    return cracks ? static_cast<int>(cracks->children().size()) : 0;
  }
};

TEST_F(HitFeedback, AHitFlashesWhatWasHitAndTheFlashDiesAwayOnScaledTime) {
  GameObject& building = Drawn("Building", 100, false);
  Trigger(AttacksType::Punch, building);
  const float first = Flash(building);
  EXPECT_GT(first, 0.5f);
  engine.Frame();
  EXPECT_GT(Flash(building), 0);
  EXPECT_LT(Flash(building), first);
  // Paused, it holds.
  engine.time().SetTimeScale(0);
  const float held = Flash(building);
  // Thirty frames would be ample for the flash to fade if it ran on real time; at time scale 0 it
  // must not change at all.
  engine.StepFrames(30);
  EXPECT_EQ(Flash(building), held);
  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(Flash(building), 0);
  EXPECT_EQ(building.GetComponent<silverback::HitFlash>()->remaining(), 0);
  // The next hit flashes it again, and that flash dies away too.
  Trigger(AttacksType::Punch, building);
  EXPECT_GT(Flash(building), 0.5f);
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(Flash(building), 0);
}

TEST_F(HitFeedback, TheGorillaFlashesWhenItsHealthDrops) {
  auto& renderer = gorilla->AddComponent<engine::SkinnedMeshRenderer>();
  auto& shown = gorilla->AddComponent<silverback::ShowHitImage>();
  // Flashing depends on the previous value: the first call has none to drop from, 100 to 120 is a
  // gain, and 120 to 90 is a drop. The last would flash against the starting 100 too.
  shown.HealthChanged(100);  // the level setting the starting health
  EXPECT_EQ(renderer.flash, 0);
  shown.HealthChanged(120);
  EXPECT_EQ(renderer.flash, 0) << "healing does not flash";
  shown.HealthChanged(90);
  EXPECT_GT(renderer.flash, 0);
}

TEST_F(HitFeedback, ABuildingThatStillStandsShowsMoreCracksWithEachHit) {
  GameObject& building = Drawn("Building", 100, false);
  // Each punch takes 30, so 100 goes to 70, 40, 10 and then below zero, and the fourth fells the
  // building. Cracks are compared between the first two hits, while it still stands.
  Trigger(AttacksType::Punch, building);  // 70 left
  const int once = CrackLines(building);
  EXPECT_GT(once, 0);
  Trigger(AttacksType::Punch, building);  // 40
  EXPECT_GT(CrackLines(building), once);
  Trigger(AttacksType::Punch, building);  // 10
  Trigger(AttacksType::Punch, building);  // down
  EXPECT_FALSE(building.activeSelf());
  // A hit on a building without health leaves no cracks.
  GameObject& shed = Drawn("Building", 100, false);
  engine.Destroy(*shed.GetComponent<silverback::Health>());
  // The frame lets the removal of the Health component take effect before the punch lands.
  engine.Frame();
  Trigger(AttacksType::Punch, shed);
  EXPECT_EQ(CrackLines(shed), 0);
}

TEST_F(HitFeedback, APunchJoltsTheCameraByCentimetres) {
  GameObject& camera = engine.CreateObject("Camera");
  camera.AddComponent<silverback::ShakeCam>().strength = 6;
  GameObject& building = Drawn("Building", 100, false);
  Trigger(AttacksType::Punch, building);
  engine.Frame();
  // The camera starts at the origin, so the length of its position is the size of the jolt. A
  // strength of 6 must still move it by at most 0.05 units.
  const float offset = camera.transform().position().magnitude();
  EXPECT_GT(offset, 0);
  EXPECT_LE(offset, 0.05f);
  engine.AdvanceSeconds(0.5);
  EXPECT_NEAR(camera.transform().position().magnitude(), 0, 1e-5f) << "back where it was";
}

TEST_F(HitFeedback, AFelledBuildingBreaksIntoPiecesRaisesDustAndLeavesRubble) {
  GameObject& building = Drawn("Building", 100, false);
  // One combo fells a building of 100 health, where a punch would take only 30.
  Trigger(AttacksType::Combo, building);
  EXPECT_FALSE(building.activeSelf()) << "deactivated at once, as before";
  EXPECT_EQ(Copies("Burst0"), 1);
  int pieces = 0;
  engine.ForEachActive([&](GameObject& o) {
    // The condition adds 1 or 0, and asking for a Rigidbody counts only fragments that can tumble.
    pieces += o.name() == "BuildingBlock Fragment" && o.GetComponent<engine::Rigidbody>();
    return true;
  });
  EXPECT_GE(pieces, 8);
  EXPECT_GT(engine.Service<engine::ParticlePool>().aliveCount(), 0u);
  ASSERT_NE(engine.Find("BuildingBlock Wreck"), nullptr);

  auto& fracturer = kits::fracture::MeshFracturer::Instance(engine);
  // The wait follows the fracturer's own lifetime setting, with 0.1 s to spare, so changing that
  // setting does not break the test. Fragments go back to the pool while the rubble must outlast
  // them.
  engine.AdvanceSeconds(fracturer.fragmentLifetime + 0.1f);
  EXPECT_EQ(fracturer.aliveCount(), 0u);
  EXPECT_EQ(engine.Find("BuildingBlock Fragment"), nullptr) << "back in the pool";
  EXPECT_NE(engine.Find("BuildingBlock Wreck"), nullptr) << "the rubble stays";
}

TEST_F(HitFeedback, AKillRisesAsAPopUpFromWhereItWasEarnedAndFades) {
  GameObject& station = Drawn("PoliceBuilding", 100, true);
  Trigger(AttacksType::Punch, station);
  ASSERT_EQ(Kills(), 1);
  auto* popup = engine.FindObjectOfType<silverback::ScorePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetComponent<engine::Text>()->text, "+1 TARGET");
  const float height = popup->anchor.y;
  EXPECT_GT(height, station.transform().position().y);
  engine.AdvanceSeconds(0.5);
  EXPECT_GT(popup->anchor.y, height);
  // The lifetime is read before time advances. By the end the pop-up is gone, so the pointer must
  // not be used after this line.
  engine.AdvanceSeconds(popup->lifetime);
  EXPECT_EQ(engine.FindObjectOfType<silverback::ScorePopup>(), nullptr);

  // The level's last target also brings up the coins the level pays.
  auto& stats = engine.CreateObject("Level").AddComponent<silverback::LevelStats>();
  stats.pointsToWin = 500;
  // Publishes the level record by hand, so the next hit finds it without a frame in between.
  silverback::LevelStats::instance(engine) = &stats;
  // Puts the kill counter one short of the last target, so the next kill also pays the coins. The
  // target's pop-up is expected first and the coins' second.
  manager->_totalKill = 2;
  Trigger(AttacksType::Punch, Drawn("PoliceBuilding", 100, true));
  std::vector<std::string> texts;
  for (auto* shown : engine.FindObjectsOfType<silverback::ScorePopup>())
    texts.push_back(shown->GetComponent<engine::Text>()->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"+1 TARGET", "+500 COINS"}));
}

TEST_F(HitFeedback, AWreckLeftInTheAirLandsAndOneStuckOnABuildingStays) {
  // The explicit return type matters: without it the lambda would return the object by value
  // instead of a reference to the one in the scene.
  auto wreck = [&](const char* name) -> GameObject& {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition({0, 10, 0});
    o.AddComponent<silverback::WreckLanding>();
    // The wreck pile starts inactive, so finding it active later shows that the wreck has landed.
    o.AddComponent<silverback::SwitchObjectCarHeli>().car =
        &engine.scenes().GetActiveScene().CreateObject("CarWreck", &o.transform(), false);
    return o;
  };
  GameObject& flung = wreck("Flung");
  GameObject& stuck = wreck("Stuck");
  // Parented with its world position kept, the stuck wreck still starts at height 10, so an
  // unchanged 10 means it never fell.
  stuck.transform().SetParent(&Drawn("Building", 100, false).transform(), true);
  engine.AdvanceSeconds(1.5);
  EXPECT_FLOAT_EQ(flung.transform().position().y, 0);
  EXPECT_TRUE(flung.transform().Find("CarWreck")->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(stuck.transform().position().y, 10);
  EXPECT_FALSE(stuck.transform().Find("CarWreck")->gameObject().activeSelf()) << "a spark, no pile";
}

}  // namespace
}  // namespace combat_test
