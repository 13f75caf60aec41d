/*
 * Changes scene and prefab files under a running scene and checks when SceneReload loads it anew.
 * A look at the files either asks for a reload, which the next frame carries out, or reports why a
 * changed file cannot be loaded and leaves the running scene alone. The fixture works on a scratch
 * copy of the test data, edits it as text and moves file times forward so that a change can be
 * noticed. Saves made by the game itself and the pace at which Poll looks are covered too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scenefile/scene_files.h"
#include "engine/scenefile/scene_reload.h"
#include "engine/scenefile/scene_save.h"
#include "engine/scenefile/test_types.h"
#include "engine/scenefile/written_fields.h"
#include "engine/settings/scratch_dir.h"

using engine::GameObject;
using engine::Vector3;
using scenefiletest::Everything;

namespace {

// The test data copied to a scratch folder, where the tests change files under the running
// scene "Level" (scenes/Level1.json, which places prefabs/Crate.json and refers to
// prefabs/Burst.json as a template).
struct SceneReloading : ::testing::Test {
  SceneReloading() {
    std::filesystem::copy(scenefiletest::DataDir(), dir.path(),
                          std::filesystem::copy_options::recursive);
    scenefiletest::UseTestFiles(engine, files);
    files.LoadBuildList("build.json");
    engine.scenes().LoadScene("Level");
    engine.StepFrames(1);
  }
  GameObject& Find(std::string_view path) { return scenefiletest::FindActive(engine, path); }
  Everything& All() { return *Find("/GamePlay").GetComponent<Everything>(); }
  // Replaces text in a file as an editor saving it a moment later would.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = scenefiletest::ReadText(dir / file);
    // Only the first match is replaced. When the text is absent, the ASSERT below leaves just this
    // function, so the test goes on with an unedited file.
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    scenefiletest::WriteText(dir / file, text.replace(at, from.size(), to));
    // Two writes close together may get the same file time, so the new time is set a second later
    // than the write's own.
    std::filesystem::last_write_time(
        dir / file, std::filesystem::last_write_time(dir / file) + std::chrono::seconds(1));
  }
  // Looks at the files, and lets a reload it asks for happen and the new scene run a frame.
  bool Reloaded() {
    const bool asked = reload.CheckNow();
    engine.StepFrames(2);
    // A broken edit has to be caught before a load is tried, so the scene manager's count of
    // failed loads stays 0 even in the test with broken files.
    EXPECT_EQ(engine.scenes().failedLoads(), 0) << engine.scenes().lastLoadFailure();
    return asked;
  }

  sbtest::ScratchDir dir;
  engine::Engine engine;
  engine::SceneFiles& files = engine::SceneFiles::Install(engine, dir.path());
  engine::SceneReload& reload = engine::SceneReload::Install(engine);
};

TEST_F(SceneReloading, AnEditedSceneFileReloadsAndKeptObjectsKeepTheirPlace) {
  // The path starts with the scene's name, unlike the one Find takes. The path /Gone matches
  // nothing and must not get in the way.
  reload.KeepPlaceOf("/Level/Player");
  reload.KeepPlaceOf("/Gone");
  EXPECT_FALSE(Reloaded());
  Find("/Player").transform().SetPosition({7, 0, 7});
  // Not registered with KeepPlaceOf, so the reload puts it back at the file's (1, 0, 0).
  Find("/GamePlay/SpawnA").transform().SetPosition({99, 0, 0});
  Edit("scenes/Level1.json", "\"count\": -7", "\"count\": 40");
  Edit("scenes/Level1.json", "\"position\": [0, 1, 0]",
       "\"position\": [0, 2, 0], \"scale\": [3, 3, 3]");
  // Now the player is put at a spawn point when the level starts; the kept place still wins.
  Edit("scenes/Level1.json", "{\"type\": \"Counter\", \"id\": \"counter\"}",
       "{\"type\": \"Counter\", \"id\": \"counter\"}, {\"type\": \"Placer\", \"startAt\": [0, 9, "
       "0]}");

  EXPECT_TRUE(Reloaded());
  EXPECT_EQ(All().count, 40);
  // Without the Placer the position check would not show that the kept place beats one set at the
  // start. The file says (0, 2, 0) and the Placer (0, 9, 0), but (7, 0, 7) must remain.
  ASSERT_TRUE(Find("/Player").GetComponent<scenefiletest::Placer>());
  EXPECT_EQ(Find("/Player").transform().position(), (Vector3{7, 0, 7}));
  // The scale is not kept with the place; it comes from the edited file.
  EXPECT_EQ(Find("/Player").transform().localScale(), (Vector3{3, 3, 3}));
  EXPECT_EQ(Find("/GamePlay/SpawnA").transform().position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(reload.lastError(), "");
  EXPECT_FALSE(Reloaded());
}

TEST_F(SceneReloading, AnEditedPrefabReloadsTheSceneThatUsesIt) {
  // Placed in the scene, and a template one of its fields refers to.
  Edit("prefabs/Crate.json", "\"tag\": \"Crate\"", "\"tag\": \"Box\"");
  EXPECT_TRUE(Reloaded());
  EXPECT_EQ(Find("/CrateA").tag(), "Box");

  const GameObject* oldTemplate = All().effect.get();
  Edit("prefabs/Burst.json", "\"position\": [0, 3, 0]", "\"position\": [0, 4, 0]");
  EXPECT_TRUE(Reloaded());
  ASSERT_TRUE(All().effect);
  // The old pointer is only compared, not followed, as its template is replaced by the reload.
  EXPECT_NE(All().effect.get(), oldTemplate);
  EXPECT_EQ(All().effect->transform().localPosition(), (Vector3{0, 4, 0}));
}

TEST_F(SceneReloading, ABrokenEditLeavesTheRunningSceneAsItWasAndSaysWhy) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* error;
  };
  const Case cases[] = {
      {"scenes/Level1.json", "\"count\": -7", "\"count\": \"many\"",
       "scenes/Level1.json: object '/GamePlay', field 'Everything.count': expects a whole "
       "number, got \"many\""},
      {"scenes/Level1.json", "\"objects\": [", "\"objects\": [}",
       "scenes/Level1.json: invalid JSON at line 3"},
      {"prefabs/Crate.json", "\"tag\": \"Crate\"", "\"tag\": 5",
       "prefabs/Crate.json: object '/Crate', field 'tag': expects a string, got 5"},
      {"prefabs/Burst.json", "\"name\": \"Burst\"", "\"name\": \"Burst\", \"nope\": 1",
       "prefabs/Burst.json: object '/Burst', field 'nope': unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(" ") + c.to);
    const std::string good = scenefiletest::ReadText(dir / c.file);
    const engine::Ref<GameObject> root(Find("/GamePlay"));
    const GameObject* effect = All().effect.get();
    // The file says -7, so a scene rebuilt by the refused edit would not still hold 5.
    All().count = 5;  // what the running scene holds now
    const size_t lines = engine.log().Lines().size();

    Edit(c.file, c.from, c.to);
    EXPECT_FALSE(Reloaded());
    // Calling rfind with position 0 tests for a prefix, so a row may give just the start of a
    // message, as the invalid JSON one does.
    EXPECT_EQ(reload.lastError().rfind(c.error, 0), 0u) << reload.lastError();
    EXPECT_EQ(root.get(), &Find("/GamePlay"));
    EXPECT_EQ(All().count, 5);
    EXPECT_EQ(All().effect.get(), effect);
    ASSERT_EQ(engine.log().Lines().size(), lines + 1);
    EXPECT_NE(engine.log().Lines().back().find(reload.lastError()), std::string::npos);
    // Reported once, not at every look.
    EXPECT_FALSE(Reloaded());
    EXPECT_EQ(engine.log().Lines().size(), lines + 1);

    // Mended, it loads.
    scenefiletest::WriteText(dir / c.file, good);
    // Two seconds, one more than Edit adds, so that the mended file differs in time from the
    // broken one even if both were written in the same instant.
    std::filesystem::last_write_time(
        dir / c.file, std::filesystem::last_write_time(dir / c.file) + std::chrono::seconds(2));
    EXPECT_TRUE(Reloaded());
    EXPECT_EQ(reload.lastError(), "");
    EXPECT_EQ(All().count, -7);
  }
}

TEST_F(SceneReloading, ASceneSavedFromTheRunningGameIsNotReloaded) {
  All().count = 3;
  // Writes the count to the file. The change is the game's own, so the next look must not take it
  // for an edit.
  engine::SaveSceneEdits(engine, engine.scenes().GetActiveScene(),
                         {{"/GamePlay", "Everything", "count"}});
  All().speed = 8;  // a reload would lose this
  EXPECT_FALSE(Reloaded());
  EXPECT_EQ(All().speed, 8);
}

// Does not use the SceneReloading fixture, because that installs SceneReload before it loads the
// scene; here the order is reversed.
TEST(SceneReloadInstalledLate, SeesChangesSinceTheSceneLoaded) {
  sbtest::ScratchDir dir;
  std::filesystem::copy(scenefiletest::DataDir(), dir.path(),
                        std::filesystem::copy_options::recursive);
  engine::Engine engine;
  auto& files = engine::SceneFiles::Install(engine, dir.path());
  scenefiletest::UseTestFiles(engine, files);
  files.LoadBuildList("build.json");
  engine.scenes().LoadScene("Level");
  engine.StepFrames(1);
  // Changed before the service was installed, and seen at its first look.
  std::string text = scenefiletest::ReadText(dir / "scenes/Level1.json");
  scenefiletest::WriteText(dir / "scenes/Level1.json", text.replace(text.find("-7"), 2, "8"));
  std::filesystem::last_write_time(
      dir / "scenes/Level1.json",
      std::filesystem::last_write_time(dir / "scenes/Level1.json") + std::chrono::seconds(1));
  engine::SceneReload& reload = engine::SceneReload::Install(engine);
  EXPECT_TRUE(reload.CheckNow());
  engine.StepFrames(1);
  EXPECT_EQ(
      engine.scenes().GetActiveScene().FindByPath("/GamePlay")->GetComponent<Everything>()->count,
      8);
}

TEST_F(SceneReloading, PollLooksTwiceASecondOfRealTime) {
  Edit("scenes/Level1.json", "\"count\": -7", "\"count\": 1");
  reload.Poll();  // the first look
  engine.StepFrames(1);
  EXPECT_EQ(All().count, 1);
  Edit("scenes/Level1.json", "\"count\": 1", "\"count\": 2");
  reload.Poll();  // too soon
  engine.StepFrames(1);
  EXPECT_EQ(All().count, 1);
  // Enough frames to carry the clock past the half second that separates two looks.
  engine.StepFrames(30);
  reload.Poll();
  engine.StepFrames(1);
  EXPECT_EQ(All().count, 2);
}

}  // namespace
