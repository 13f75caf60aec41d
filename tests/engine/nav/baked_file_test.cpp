// Navigation meshes baked ahead into a file beside their scene, and checked against the scene
// when it loads.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/scenefile/scene_files.h"
#include "engine/services.h"
#include "engine/settings/scratch_dir.h"

namespace {

using engine::Vector3;

// A scene file of a ground and a wall, in an asset folder of its own.
const char* kTown = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Wall", "position": [WALL_X, 1.5, 0], "components": [{"type": "BoxCollider", "size": [2, 3, 20]}]}
]})";

// The asset folder is the only state that passes between runs. A test prepares or spoils the files
// in it, then starts a Run and looks at what that engine read, baked and logged.
class BakedFiles : public ::testing::Test {
 protected:
  BakedFiles() {
    // The folders must exist first, since opening an output stream does not create them.
    std::filesystem::create_directories(dir / "scenes");
    WriteTown(0);
    std::ofstream(dir / "build.json") << R"({"scenes": ["Town"]})";
  }

  void WriteTown(float wallX) {
    std::string text = kTown;
    // Replaces the six characters of the placeholder with fixed decimals, so 5 becomes "5.000000".
    // The text is a fresh copy of the template on each call, so the wall can be moved repeatedly,
    // and each write replaces the whole scene file.
    text.replace(text.find("WALL_X"), 6, std::to_string(wallX));
    std::ofstream(dir / "scenes" / "Town.json") << text;
  }

  // A fresh run of the game: an engine that loads the town from the asset folder.
  struct Run {
    // The scene files and build list must be in place before the load, because they tell the
    // engine what "Town" is.
    explicit Run(const std::filesystem::path& assets) {
      engine::InstallServices(engine);
      engine::SceneFiles::Install(engine, assets).LoadBuildList("build.json");
      engine.scenes().LoadScene("Town");
      engine.Frame();  // the load happens at the end of this frame
      engine.Frame();  // the first navigation update checks the baked file
    }
    std::vector<std::string> Warnings() {
      std::vector<std::string> found;
      for (const std::string& line : engine.log().Lines())
        if (line.find("navigation mesh") != std::string::npos) found.push_back(line);
      return found;
    }
    engine::Engine engine;
    engine::NavMesh& nav = engine.Service<engine::NavMesh>();
  };

  std::filesystem::path NavFile() const { return dir / "scenes" / "Town.nav"; }

  sbtest::ScratchDir scratch;
  // Declared after scratch, which supplies the path.
  std::filesystem::path dir = scratch.path();
};

TEST_F(BakedFiles, TheFileSitsBesideTheSceneFile) {
  EXPECT_EQ(engine::NavMesh::BakedFileFor("scenes/GamePlay.json"),
            std::filesystem::path("scenes/GamePlay.nav"));
  Run run(dir);
  // The expected path is reported even though this test has written no such file.
  ASSERT_TRUE(run.nav.bakedFile());
  EXPECT_EQ(*run.nav.bakedFile(), NavFile());
}

TEST_F(BakedFiles, AMissingFileIsBakedAtLoadWithOneWarning) {
  Run run(dir);
  EXPECT_TRUE(run.nav.built()) << "at load, with no agent asking";
  EXPECT_FALSE(run.nav.builtFromFile());
  EXPECT_EQ(run.nav.bakeCount(), 1);
  // The extra frames show that the warning is given once and not at every update.
  run.engine.StepFrames(10);
  const auto warnings = run.Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("is missing"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("Town.nav"), std::string::npos) << warnings[0];
}

// A scene with nothing static to walk on (a splash, a menu) has no mesh to bake ahead.
TEST_F(BakedFiles, ASceneWithNothingToWalkOnNeedsNoFile) {
  // Replaces the town written by the fixture. The build list still names "Town", so Run needs no
  // change.
  std::ofstream(dir / "scenes" / "Town.json") << R"({"objects": [{"name": "Logo"}]})";
  Run run(dir);
  run.engine.StepFrames(10);
  EXPECT_TRUE(run.Warnings().empty());
}

TEST_F(BakedFiles, ACurrentFileIsReadInsteadOfBaking) {
  std::vector<Vector3> baked;
  {
    // The inner scope ends the first engine before the second starts, so only the file can carry
    // the mesh across. The corners are copied out for the same reason.
    Run run(dir);
    ASSERT_TRUE(run.nav.WriteBakedFile(NavFile()));
    baked = *run.nav.CalculatePath({-10, 0, 0}, {10, 0, 0});
  }
  Run run(dir);
  EXPECT_TRUE(run.nav.builtFromFile());
  // Reading a mesh from its file does not count as a bake.
  EXPECT_EQ(run.nav.bakeCount(), 0);
  EXPECT_TRUE(run.Warnings().empty());
  const auto path = run.nav.CalculatePath({-10, 0, 0}, {10, 0, 0});
  ASSERT_TRUE(path);
  ASSERT_EQ(path->size(), baked.size());
  for (std::size_t i = 0; i < baked.size(); ++i)
    EXPECT_EQ((*path)[i], baked[i]);
  // Guards against two equally wrong paths: a mesh without the wall would give a straight line of
  // two corners.
  EXPECT_GT(path->size(), 2u) << "around the wall";
}

TEST_F(BakedFiles, AStaleFileIsBakedAgainWithOneWarning) {
  {
    Run run(dir);
    ASSERT_TRUE(run.nav.WriteBakedFile(NavFile()));
  }
  // Moves the wall after the file was written for x = 0, and leaves the file alone.
  WriteTown(5);
  Run run(dir);
  EXPECT_FALSE(run.nav.builtFromFile());
  EXPECT_EQ(run.nav.bakeCount(), 1);
  const auto warnings = run.Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("out of date"), std::string::npos) << warnings[0];
  // The moved wall covers x from 4 to 6. This point was open ground in the old mesh, so finding
  // nothing here proves that the new one is in use.
  EXPECT_FALSE(run.nav.SamplePosition({5, 0, 0}, 0.3f)) << "the mesh of the moved wall";
}

TEST_F(BakedFiles, ADifferenceBelowAThousandthIsNoChange) {
  {
    Run run(dir);
    ASSERT_TRUE(run.nav.WriteBakedFile(NavFile()));
  }
  // Written as "0.000010", so the scene's text does change. The file still counts as current,
  // which means that small differences in the geometry are tolerated.
  WriteTown(0.00001f);
  Run run(dir);
  EXPECT_TRUE(run.nav.builtFromFile());
}

TEST_F(BakedFiles, ADamagedFileIsBakedAgain) {
  {
    Run run(dir);
    ASSERT_TRUE(run.nav.WriteBakedFile(NavFile()));
  }
  // Taken while the file is still whole, so the first case cuts 10 bytes off a valid mesh.
  const auto size = std::filesystem::file_size(NavFile());
  // Pairs a way of spoiling the file with the words its warning must contain, so that a cut file
  // and a foreign one are told apart.
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* says;
  };
  const Case cases[] = {
      {"truncated", [&] { std::filesystem::resize_file(NavFile(), size - 10); }, "is damaged"},
      {"not a mesh", [&] { std::ofstream(NavFile()) << "hello"; }, "not a baked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the Run, which checks the file as it starts. Each case gets a new engine,
    // so its bake count and log start from nothing.
    c.spoil();
    Run run(dir);
    EXPECT_EQ(run.nav.bakeCount(), 1);
    EXPECT_TRUE(run.nav.built());
    const auto warnings = run.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
  }
}

TEST_F(BakedFiles, ASceneWithoutAFileBakesAtItsFirstNeedAsBefore) {
  engine::Engine engine;
  engine::InstallServices(engine);
  engine::NavMesh& nav = engine.Service<engine::NavMesh>();
  engine.scenes().AddToBuild("Code", [](engine::Scene& s) {
    // The box is centred on the origin with height 1, so its top is at y = 0.5, where the sample
    // below is taken.
    s.CreateObject("Ground").AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
  });
  engine.scenes().LoadScene("Code");
  engine.StepFrames(3);
  EXPECT_FALSE(nav.bakedFile());
  // Has to be read before the sample, because that query is the first need and triggers the bake.
  EXPECT_FALSE(nav.built());
  EXPECT_TRUE(nav.SamplePosition({0, 0.5f, 0}, 1));
  EXPECT_EQ(nav.bakeCount(), 1);
  // Baking on demand is normal for a scene built in code, so it must not produce the warnings that
  // a missing file does.
  for (const std::string& line : engine.log().Lines())
    EXPECT_EQ(line.find("navigation mesh"), std::string::npos) << line;
}

}  // namespace
