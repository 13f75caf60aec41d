/*
 * Checks that the splash scene gives way to build index 1 after ten seconds of game time. The
 * fixture registers two scenes, loads the first and runs one frame; each test then advances the
 * engine and compares the active scene's name.
 */
#include "game/ads/splash_panel.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace {

class Splash : public ::testing::Test {
 protected:
  Splash() {
    engine.scenes().AddToBuild("Splash", [](engine::Scene& scene) {
      scene.CreateObject("Canvas").AddComponent<silverback::SplashPanel>();
    });
    // Registration order gives the build index: Splash is 0, Menu is 1.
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
  // 9.9 + 0.15 = 10.05 s, just past the ten-second mark.
  engine.AdvanceSeconds(0.15);
  EXPECT_EQ(Active(), "Menu");
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 1);
}

TEST_F(Splash, WaitsInGameTime) {
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(30);
  EXPECT_EQ(Active(), "Splash");
  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(10.05);
  EXPECT_EQ(Active(), "Menu");
}

}  // namespace
