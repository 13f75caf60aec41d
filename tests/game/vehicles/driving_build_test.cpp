/*
 * Boots the game from the drive.json build list, checks the names and order of its two scenes, and
 * runs each for five frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/boot.h"

namespace {

TEST(DrivingBuildList, MenuAtZeroRoadAtOneAndBothLoadCleanly) {
  engine::Engine engine;
  silverback::BootGame(engine, SB_ASSETS_DIR, "drive.json");
  ASSERT_EQ(engine.scenes().sceneCountInBuildSettings(), 2);
  EXPECT_EQ(engine.scenes().NameOf(0), "DriveMenu");
  EXPECT_EQ(engine.scenes().NameOf(1), "DriveRoad");
  for (int i = 0; i < 2; ++i) {
    engine.scenes().LoadScene(i);
    engine.StepFrames(5);
    EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), i);
  }
  // Read after both loads, so a "failed" line from booting or from either scene counts.
  for (const std::string& line : engine.log().Lines())
    EXPECT_EQ(line.find("failed"), std::string::npos) << line;
}

}  // namespace
