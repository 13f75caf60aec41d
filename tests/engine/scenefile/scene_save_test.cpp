/*
 * Saves named field edits back into a scratch copy of the test scenes and checks the file's text.
 * The fixture tests load a scene, change live objects and then hand SaveSceneEdits a list of
 * FieldEdit names. An edit says only which field to write; the value is taken from the live
 * object, so the change in memory has to come before the save. Where reading back matters, the
 * scene is loaded again and compared. Refused saves are expected as SceneFileError with the file's
 * text unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/scenefile/field_text.h"
#include "engine/scenefile/scene_files.h"
#include "engine/scenefile/scene_save.h"
#include "engine/scenefile/test_types.h"
#include "engine/scenefile/written_fields.h"
#include "engine/settings/scratch_dir.h"

using engine::FieldEdit;
using engine::GameObject;
using engine::SaveSceneEdits;
using engine::SceneFileError;
using scenefiletest::Everything;
using scenefiletest::ReadText;
using scenefiletest::WriteText;

namespace {

// The test data copied to a scratch folder, its build list read; scenes are saved there.
struct SceneSave : ::testing::Test {
  SceneSave() {
    // SceneFiles was installed on this folder while it was still empty, since members are
    // initialized before the constructor body. The copy must come before the next two calls, which
    // read assets.json and build.json from it.
    std::filesystem::copy(scenefiletest::DataDir(), dir.path(),
                          std::filesystem::copy_options::recursive);
    scenefiletest::UseTestFiles(engine, files);
    files.LoadBuildList("build.json");
  }
  // Takes the name from the build list, not a file name: "Level" is scenes/Level1.json. A failed
  // load shows up in a counter rather than as an exception, so it is checked here; EXPECT does not
  // stop the test, which goes on with whatever scene is active.
  engine::Scene& Load(const std::string& name) {
    engine.scenes().LoadScene(name);
    engine.StepFrames(1);
    EXPECT_EQ(engine.scenes().failedLoads(), 0) << engine.scenes().lastLoadFailure();
    return engine.scenes().GetActiveScene();
  }
  GameObject& Find(std::string_view path) { return scenefiletest::FindActive(engine, path); }
  // Reads back Level1.json whatever scene is active, so it only suits tests that loaded "Level".
  std::string Saved(const std::vector<FieldEdit>& edits) {
    SaveSceneEdits(engine, engine.scenes().GetActiveScene(), edits);
    return ReadText(dir / "scenes/Level1.json");
  }
  // Looked up anew on each call, so after a second Load it gives the component of the new scene.
  // There is no null check: /GamePlay must hold an Everything.
  Everything& All() { return *Find("/GamePlay").GetComponent<Everything>(); }

  // The order of these members matters: `files` is initialized from both `engine` and `dir`, and
  // in destruction the engine goes before the scratch folder it reads from.
  sbtest::ScratchDir dir;
  engine::Engine engine;
  engine::SceneFiles& files = engine::SceneFiles::Install(engine, dir.path());
};

// `text` with the first `from` after `after` replaced by `to`.
std::string Replaced(std::string text, const std::string& after, const std::string& from,
                     const std::string& to) {
  // Searching from `after` picks the value of the right object when the same text also occurs
  // earlier. If `after` itself is missing, the inner find gives npos and so does the outer one, so
  // the one check covers both; replace then throws std::out_of_range and ends the test.
  const size_t at = text.find(from, text.find(after));
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST_F(SceneSave, UneditedFieldsKeepEveryByte) {
  const std::string before = ReadText(dir / "scenes/Level1.json");
  engine::Scene& scene = Load("Level");
  EXPECT_EQ(Saved({}), before);
  // Every field and place the file writes, named as edited but unchanged: the file's own
  // spelling stays ("#FF800040", "2.5", "#player", Euler angles, wired calls).
  const std::vector<FieldEdit> all = scenefiletest::EveryWrittenField(files, scene);
  // Guards the next comparison, which would prove nothing if the list came out empty or short.
  EXPECT_GT(all.size(), 25u);
  EXPECT_EQ(Saved(all), before);
}

TEST_F(SceneSave, AnEditChangesOnlyItsValueAndReadsBack) {
  std::string before = ReadText(dir / "scenes/Level1.json");
  Load("Level");
  All().count = 12;
  Find("/GamePlay/SpawnB").transform().SetLocalPosition({2, 0.25f, -4});
  Find("/Sleeper").SetActive(true);
  Find("/Sleeper").GetComponent<scenefiletest::Counter>()->SetEnabled(true);
  Find("/Player").SetTag("Hero");
  Find("/Player").SetLayer(engine.layers().NameToLayer("UI"));
  // Fields may go by their names in code: localPosition and activeSelf end up in the file's
  // "position" and "active". A path may also begin with the scene's name, as the second one does.
  const std::string saved = Saved({{"/GamePlay", "Everything", "count"},
                                   {"/Level/GamePlay/SpawnB", "Transform", "localPosition"},
                                   {"/Sleeper", "GameObject", "activeSelf"},
                                   {"/Sleeper", "Counter", "enabled"},
                                   {"/Player", "GameObject", "tag"},
                                   {"/Player", "GameObject", "layer"}});
  // Each step works on the result of the one before, so `expected` differs from the old text in
  // these six values and nowhere else.
  std::string expected = Replaced(before, "\"Everything\"", "\"count\": -7", "\"count\": 12");
  expected = Replaced(expected, "\"SpawnB\"", "[2, 0, 0]", "[2, 0.25, -4]");
  expected = Replaced(expected, "\"Sleeper\"", "\"active\": false", "\"active\": true");
  expected = Replaced(expected, "\"Sleeper\"", "\"enabled\": false", "\"enabled\": true");
  expected = Replaced(expected, "\"Player\"", "\"tag\": \"Player\"", "\"tag\": \"Hero\"");
  expected = Replaced(expected, "\"Player\"", "\"layer\": \"Building\"", "\"layer\": \"UI\"");
  EXPECT_EQ(saved, expected);

  // Loading again drops the live changes, so the values below can only have come from the file.
  Load("Level");
  EXPECT_EQ(All().count, 12);
  EXPECT_EQ(Find("/GamePlay/SpawnB").transform().localPosition(), (engine::Vector3{2, 0.25f, -4}));
  EXPECT_TRUE(Find("/Sleeper").activeSelf());
  EXPECT_EQ(Find("/Player").tag(), "Hero");
}

TEST_F(SceneSave, EveryKindOfValueIsWrittenSoThatItReadsBackTheSame) {
  Load("Level");
  Everything& all = All();
  all.flag = false;
  // The values from here on are hard ones for text: the largest int32_t, a float with no exact
  // binary form, a string that needs JSON escapes, and a number as small as 1e-7. Each must be
  // written with enough digits or escapes to give the same value back.
  all.count = 2147483647;
  all.speed = 0.1f;
  all.label = "say \"hi\"\n";
  all.size = {-1.5f, 1e-7f};
  all.offset = {1, 2, 3.25f};
  all.turn = engine::Quaternion::Euler(10, 20, 30);
  all.tint = {1, 0, 0.5f, 0.25f};
  all.mood = scenefiletest::Mood::Calm;
  all.target = engine::Ref<GameObject>(Find("/CrateA/Lid"));
  all.marker = engine::Ref<engine::Transform>(Find("/Player").transform());
  all.counter = engine::Ref<scenefiletest::Counter>();
  all.scores = {};
  all.points = {engine::Ref<engine::Transform>(Find("/GamePlay/HUD").transform())};
  all.wave.count = 9;
  all.waves.resize(3);
  // Every kind of call argument, written again because one call changed.
  all.onClick.calls[1].intArgument = 6;
  all.onClick.calls.push_back(all.onClick.calls[0]);
  all.onClick.calls.back().argumentKind = "object";
  all.onClick.calls.back().method = "Hold";
  all.onClick.calls.back().objectArgument =
      engine::Ref<engine::Object>(engine.assets().Find<scenefiletest::TestMaterial>("Plain"));
  all.onClick.calls.push_back(all.onClick.calls[3]);
  all.onClick.calls.back().passValue = false;
  all.onClick.calls.back().argumentKind = "float";
  all.onClick.calls.back().floatArgument = 2;
  // Lists every field of Everything except `material`. `effect` is listed although it was not
  // changed, so writing an untouched reference is covered too.
  std::vector<FieldEdit> edits;
  for (const char* f :
       {"flag", "count", "speed", "label", "size", "offset", "turn", "tint", "mood", "target",
        "marker", "counter", "effect", "scores", "points", "wave", "waves", "onClick"})
    edits.push_back({"/GamePlay", "Everything", f});
  const std::string before = ReadText(dir / "scenes/Level1.json");
  Saved(edits);

  // Turns each field into a line such as "count = 2147483647", so that fields of all types compare
  // as strings and a mismatch names its field. References are compared by their text because the
  // second load makes new objects with new addresses.
  auto texts = [&](Everything& e) {
    std::vector<std::string> t;
    engine::FieldCollector fields;
    e.Fields(fields);
    for (const auto& [name, ref] : fields.fields)
      t.push_back(name + " = " + FieldText(ref, e.gameObject().scene(), files));
    return t;
  };
  // Both copies are taken before the load, since `all` refers to a component of the scene that is
  // about to be replaced.
  const std::vector<std::string> live = texts(all);
  const engine::Quaternion turn = all.turn;
  Load("Level");
  std::vector<std::string> loaded = texts(All());
  EXPECT_EQ(loaded, live);
  // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
  // -1; abs accepts both.
  EXPECT_NEAR(std::abs(engine::Quaternion::Dot(All().turn, turn)), 1.0f, 1e-6f);
  EXPECT_EQ(All().target.get(), &Find("/CrateA/Lid"));
  // Six calls wired in the file and the two pushed above. ASSERT, because the next line indexes
  // the list.
  ASSERT_EQ(All().onClick.calls.size(), 8u);
  EXPECT_EQ(All().onClick.calls[1].intArgument, 6);
  // Comments are kept.
  EXPECT_EQ(ReadText(dir / "scenes/Level1.json").substr(0, 60), before.substr(0, 60));
}

TEST_F(SceneSave, AFieldTheFileDoesNotNameJoinsItsEntryInTheEntrysStyle) {
  const std::string small = R"({"objects": [
  {"name": "A", "components": [{"type": "Everything", "count": 1}]},
  {"name": "B",
   "components": [
     {
       "type": "Everything",
       "count": 2
     }
   ]}
]}
)";
  WriteText(dir / "scenes/Small.json", small);
  engine::Scene scene(engine, "Small", -1, false);
  files.LoadScene("scenes/Small.json", scene);
  // A is written on one line and B's component over several, so the two new keys show that each
  // entry's own layout is followed.
  scene.FindByPath("/A")->GetComponent<Everything>()->speed = 1.5f;
  scene.FindByPath("/B")->GetComponent<Everything>()->label = "x";
  scene.FindByPath("/B")->transform().SetLocalScale({2, 2, 2});
  // A new key goes after the last one of its entry. The scale has no component entry to join, so
  // it lands in B's object itself, after "components".
  SaveSceneEdits(
      engine, scene,
      {{"/A", "Everything", "speed"}, {"/B", "Everything", "label"}, {"/B", "Transform", "scale"}});
  EXPECT_EQ(ReadText(dir / "scenes/Small.json"), R"({"objects": [
  {"name": "A", "components": [{"type": "Everything", "count": 1, "speed": 1.5}]},
  {"name": "B",
   "components": [
     {
       "type": "Everything",
       "count": 2,
       "label": "x"
     }
   ],
   "scale": [2, 2, 2]}
]}
)");
}

TEST_F(SceneSave, AnEditThatCannotBePlacedIsNamedAndNothingIsWritten) {
  struct Case {
    FieldEdit edit;
    std::string problem;
  };
  const std::string before = ReadText(dir / "scenes/Level1.json");
  Load("Level");
  // Gives /Player a component that has no entry in the file, for the "added while running" case.
  Find("/Player").AddComponent<Everything>();
  // Lives in another scene, so a reference to it has no path that this scene's file could hold.
  GameObject& elsewhere = engine.scenes().dontDestroyOnLoad().CreateObject("Elsewhere");
  // The first seven cases fail because of where the edit points. The last three name good places
  // and fail because of the live values set below, which is why those are set before the loop.
  const std::vector<Case> cases = {
      {{"/Nobody", "Everything", "count"}, "the scene has no such object"},
      {{"/Sleeper", "Everything", "count"}, "the object has no Everything"},
      {{"/GamePlay", "Everything", "nope"}, "Everything has no field 'nope'"},
      {{"/CrateA", "Holder", "lid"},
       "the component comes from prefab 'prefabs/Crate.json', whose fields the scene file cannot "
       "change; edit the prefab file"},
      {{"/CrateA/Lid", "Transform", "position"},
       "the object comes from prefab 'prefabs/Crate.json', which the scene file cannot change"},
      {{"/GamePlay", "Transform", "parent"},
       "a Transform is saved as position, rotation and scale"},
      {{"/Player", "Everything", "count"}, "the component was added while running"},
      {{"/GamePlay", "Everything", "material"}, "refers to an asset that no manifest declares"},
      {{"/GamePlay", "Everything", "target"}, "refers to /Elsewhere, an object outside this scene"},
      {{"/GamePlay", "Everything", "label"}, "holds text that is not UTF-8"},
  };
  // The bytes FF and FE never occur in UTF-8.
  All().label = "\xff\xfe";
  All().material = engine::Ref<scenefiletest::TestMaterial>(
      engine.assets().Add("Loose", std::make_shared<scenefiletest::TestMaterial>()));
  All().target = engine::Ref<GameObject>(elsewhere);
  All().count = 99;  // a good edit beside the bad one is not written either
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit.objectPath + " " + c.edit.component + "." + c.edit.field);
    try {
      // The good edit stands first, so a save that wrote edits one at a time would already have
      // changed the file when it met the bad one.
      SaveSceneEdits(engine, engine.scenes().GetActiveScene(),
                     {{"/GamePlay", "Everything", "count"}, c.edit});
      ADD_FAILURE() << "saved";
    } catch (const SceneFileError& ex) {
      const std::string message = ex.what();
      // Position 0 means that the message starts with the file, object and field, spelled as the
      // edit spelled them.
      EXPECT_EQ(message.find("scenes/Level1.json: object '" + c.edit.objectPath + "', field '" +
                             c.edit.component + "." + c.edit.field + "': "),
                0u)
          << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
    EXPECT_EQ(ReadText(dir / "scenes/Level1.json"), before);
  }
  // New text goes to this neighbouring file first; a refused save must not leave it behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "scenes/Level1.json.saving"));
  EXPECT_EQ(ReadText(dir / "scenes/Level1.json"), before);
}

// The folder that blocks the save holds another one, so a plain std::filesystem::remove could not
// clear it out of the way.
TEST_F(SceneSave, AFileThatCannotBeWrittenIsNamedAndKeptAsItWas) {
  const std::string before = ReadText(dir / "scenes/Level1.json");
  Load("Level");
  // Where the new text would go first is taken by a folder.
  std::filesystem::create_directories(dir / "scenes/Level1.json.saving/kept");
  All().count = 1;
  try {
    SaveSceneEdits(engine, engine.scenes().GetActiveScene(),
                   {{"/GamePlay", "Everything", "count"}});
    ADD_FAILURE() << "saved";
  } catch (const SceneFileError& ex) {
    // The last part is the system's own text for the error, so this exact comparison depends on
    // the platform's wording.
    EXPECT_EQ(std::string(ex.what()), "scenes/Level1.json: cannot be written: Is a directory");
  }
  EXPECT_EQ(ReadText(dir / "scenes/Level1.json"), before);
}

// Uses no fixture: the engine's active scene was never read from a file. Even an empty list of
// edits is refused, so the origin is checked whether or not there is anything to write.
TEST(SceneSaveWithoutFile, ASceneNotReadFromAFileIsRefused) {
  engine::Engine engine;
  EXPECT_THROW(SaveSceneEdits(engine, engine.scenes().GetActiveScene(), {}), SceneFileError);
}

}  // namespace
