/*
 * Drives the splash scene through an engine stepped by hand and checks when it gives way to the
 * next scene. The fixture registers a bare splash scene and a menu, so the timing tests need no
 * assets. The reload test boots the real game data instead and uses an engine of its own.
 */
#include "game/ads/splash_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/ads/admob_ads_manager.h"
#include "game/ads/cp_manager.h"
#include "game/boot.h"

namespace {

class Splash : public ::testing::Test {
 protected:
  Splash() {
    // Registration order sets the build index: Splash becomes 0 and Menu 1, the index the
    // hand-over test expects.
    engine.scenes().AddToBuild("Splash", [](engine::Scene& scene) {
      scene.CreateObject("Canvas").AddComponent<silverback::SplashPanel>();
    });
    engine.scenes().AddToBuild("Menu", [](engine::Scene& scene) { scene.CreateObject("Title"); });
    engine.scenes().LoadScene(0);
    engine.Frame();
  }
  const std::string& Active() { return engine.scenes().GetActiveScene().name(); }

  engine::Engine engine;
};

TEST_F(Splash, HandsOverToBuildIndexOneAfterTenSeconds) {
  engine.AdvanceSeconds(9.9);
  EXPECT_EQ(Active(), "Splash");
  // 9.9 + 0.15 = 10.05 s, just past the limit, which leaves room for frame rounding.
  engine.AdvanceSeconds(0.15);
  EXPECT_EQ(Active(), "Menu");
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 1);
}

TEST_F(Splash, WaitsInGameTime) {
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(30);
  EXPECT_EQ(Active(), "Splash");
  // The 30 paused seconds must not count: a full ten are still needed from here.
  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(10.05);
  EXPECT_EQ(Active(), "Menu");
}

// The splash carries the ad manager and the cross-promotion list; each keeps its first object for
// the run, however often the splash comes back.
TEST(SplashReloads, KeepOneAdManagerAndOneCrossPromotionList) {
  engine::Engine engine;
  silverback::BootGame(engine, SB_ASSETS_DIR, "build.json", {"", true});
  engine.scenes().LoadScene("Splash");
  engine.StepFrames(2);
  const auto first = engine.FindObjectsOfType<silverback::AdmobAdsManager>();
  ASSERT_EQ(first.size(), 1u);
  for (int i = 0; i < 10; ++i) {
    engine.scenes().LoadScene("Splash");
    engine.StepFrames(2);
  }
  const auto managers = engine.FindObjectsOfType<silverback::AdmobAdsManager>();
  ASSERT_EQ(managers.size(), 1u);
  // Comparing pointers shows that the first object survived, not a newer replacement.
  EXPECT_EQ(managers[0], first[0]);
  EXPECT_EQ(silverback::AdmobAdsManager::instance(engine).get(), first[0]);
  EXPECT_EQ(engine.FindObjectsOfType<silverback::cpManager>().size(), 1u);
}

}  // namespace
