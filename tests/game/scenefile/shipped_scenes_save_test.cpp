/*
 * Checks that saving a scene writes back only what was edited, down to the byte. The fixture
 * copies the assets to a scratch folder and remembers the text of each scene file before a save
 * can touch it. The cases then save with no edits, with every written field named as an edit, and
 * with one real change, and compare the files with the remembered text. A save that the scene file
 * cannot express must be refused and leave the file alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/core/engine.h"
#include "engine/scenefile/scene_files.h"
#include "engine/scenefile/scene_save.h"
#include "engine/scenefile/written_fields.h"
#include "engine/settings/scratch_dir.h"
#include "game/boot.h"
#include "game/combat/player_health.h"

namespace {

namespace fs = std::filesystem;

// The game's assets copied to a scratch folder, where saving may write.
struct ShippedScenes : ::testing::Test {
  ShippedScenes() {
    fs::copy(SB_ASSETS_DIR, dir.path(), fs::copy_options::recursive);
    // Looks at the scenes folder itself, not at folders inside it, and at JSON files only.
    for (const auto& entry : fs::directory_iterator(dir / "scenes"))
      if (entry.path().extension() == ".json")
        shipped[entry.path().filename().string()] = scenefiletest::ReadText(entry.path());
  }
  // Compares all scene files, not just the one saved, so a save that writes to the wrong file is
  // caught too.
  void ExpectUnchanged() {
    for (const auto& [file, text] : shipped)
      EXPECT_EQ(scenefiletest::ReadText(dir / "scenes" / file), text) << file;
  }

  sbtest::ScratchDir dir;
  std::map<std::string, std::string> shipped;  // scene files and their text
};

TEST_F(ShippedScenes, EverySceneSavedWithoutEditsIsItsFileByteForByte) {
  ASSERT_GE(shipped.size(), 5u);
  int loaded = 0;
  for (const char* buildList : {"build.json", "drive.json"}) {
    engine::Engine engine;
    silverback::BootGame(engine, dir.path(), buildList);
    // The counter runs on across both build lists, each of which gets an engine of its own.
    for (int i = 0; i < engine.scenes().sceneCountInBuildSettings(); ++i, ++loaded) {
      SCOPED_TRACE(engine.scenes().NameOf(i));
      engine.scenes().LoadScene(i);
      engine.StepFrames(2);
      ASSERT_EQ(engine.scenes().failedLoads(), 0) << engine.scenes().lastLoadFailure();
      engine::SaveSceneEdits(engine, engine.scenes().GetActiveScene(), {});
      ExpectUnchanged();
    }
  }
  // Ties the build lists to the folder: a scene file that neither list names leaves the count
  // short, and its round trip would have gone untested.
  EXPECT_EQ(loaded, static_cast<int>(shipped.size()));
}

TEST_F(ShippedScenes, EveryFieldTheFilesWriteSavedUnchangedKeepsEveryByte) {
  engine::Engine engine;
  silverback::BootGame(engine, dir.path());
  for (const auto& [file, text] : shipped) {
    SCOPED_TRACE(file);
    // Read as a load reads it, but kept from running so that no behaviour changes a field.
    engine::Scene scene(engine, file, -1, false);
    engine::LoadSceneFile("scenes/" + file, scene, engine);
    const auto edits =
        scenefiletest::EveryWrittenField(engine.Service<engine::SceneFiles>(), scene);
    // With no edits found, the save below would have nothing to write and prove nothing.
    EXPECT_FALSE(edits.empty());
    engine::SaveSceneEdits(engine, scene, edits);
    ExpectUnchanged();
  }
}

TEST_F(ShippedScenes, AnEditInGamePlayChangesOnlyItsBytesAndAPrefabsBuildingIsRefused) {
  engine::Engine engine;
  silverback::BootGame(engine, dir.path());
  engine.scenes().LoadScene("GamePlay");
  engine.StepFrames(2);
  engine::Scene& scene = engine.scenes().GetActiveScene();
  engine::GameObject* gorilla = scene.FindByPath("/GamePlay/GorillaPlayer");
  ASSERT_NE(gorilla, nullptr);
  // Changes the running object only. The file follows when the save names this object, component
  // and field.
  gorilla->GetComponent<silverback::PlayerHealth>()->maxHealth = 150;
  engine::SaveSceneEdits(engine, scene, {{"/GamePlay/GorillaPlayer", "PlayerHealth", "maxHealth"}});
  std::string expected = shipped["GamePlay.json"];
  const std::string from =
      R"("type": "PlayerHealth", "healthFiller": "#healthBar", "maxHealth": 100)";
  ASSERT_NE(expected.find(from), std::string::npos);
  // The searched text ends in "100", so its last three characters are the number. Everything
  // around them, spacing included, has to stay.
  expected.replace(expected.find(from) + from.size() - 3, 3, "150");
  EXPECT_EQ(scenefiletest::ReadText(dir / "scenes/GamePlay.json"), expected);

  // The city's buildings are the Building prefab's; their health is the prefab file's.
  try {
    engine::SaveSceneEdits(engine, scene, {{"/GamePlay/City/Bank", "Health", "health"}});
    // Reached only if the save did not throw, which would mean the edit was wrongly accepted.
    ADD_FAILURE() << "saved";
  } catch (const engine::SceneFileError& ex) {
    EXPECT_EQ(std::string(ex.what()),
              "scenes/GamePlay.json: object '/GamePlay/City/Bank', field 'Health.health': the "
              "component comes from prefab 'prefabs/Building.json', whose fields the scene file "
              "cannot change; edit the prefab file");
  }
  // Still the text from the first save: the refused edit has neither added to it nor undone it.
  EXPECT_EQ(scenefiletest::ReadText(dir / "scenes/GamePlay.json"), expected);
}

}  // namespace
