/*
 * Boots the game from its real asset directory and checks that the scenes in the build list load
 * and run, and that a declared asset can be found by name. Each test has its own engine, so
 * neither depends on what the other loaded or logged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/graphics/material.h"
#include "engine/scenefile/scene_files.h"
#include "game/boot.h"

namespace {

const std::filesystem::path kAssets = SB_ASSETS_DIR;

TEST(Boot, EverySceneOfTheBuildListLoadsWithoutAnError) {
  engine::Engine engine;
  silverback::BootGame(engine, kAssets);
  // Without this, an empty build list would skip the loop and pass.
  ASSERT_GE(engine.scenes().sceneCountInBuildSettings(), 2);
  for (int i = 0; i < engine.scenes().sceneCountInBuildSettings(); ++i) {
    engine.scenes().LoadScene(i);
    engine.StepFrames(2);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), engine.scenes().NameOf(i));
  }
  // Errors are recognised by text alone: a line containing lowercase "failed" fails the test, and
  // other wording goes unnoticed.
  for (const std::string& line : engine.log().Lines())
    EXPECT_EQ(line.find("failed"), std::string::npos) << line;
}

TEST(Boot, AssetsTakeTheNamesTheyAreDeclaredUnder) {
  engine::Engine engine;
  silverback::BootGame(engine, kAssets);
  const engine::Material* sky = engine.assets().Find<engine::Material>("SkyDay");
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->name, "SkyDay");
}

}  // namespace
