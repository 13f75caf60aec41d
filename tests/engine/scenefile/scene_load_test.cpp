/*
 * Loads scenes and prefabs into a real engine and checks what ends up in memory: assets, component
 * fields, references, wired events and transforms. The tests go either through the build list and
 * the scene manager, where a frame must run before the scene is there, or straight through
 * LoadSceneFile into the active scene. Prefabs that fields refer to become inactive templates in a
 * scene of their own, from which copies are made. The last test writes its own files to check a
 * long chain of such templates.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scenefile/scene_files.h"
#include "engine/scenefile/test_types.h"
#include "engine/settings/scratch_dir.h"

using engine::GameObject;
using engine::Vector3;
using scenefiletest::Counter;
using scenefiletest::Everything;
using scenefiletest::Holder;
using scenefiletest::TestMaterial;

namespace {

struct SceneFileLoad : ::testing::Test {
  // Runs after files is bound. It leaves the manifest's assets in place, since the first test
  // finds them without loading anything.
  SceneFileLoad() { scenefiletest::UseTestFiles(engine, files); }
  GameObject& Find(std::string_view path) { return scenefiletest::FindActive(engine, path); }

  engine::Engine engine;
  engine::SceneFiles& files = engine::SceneFiles::Install(engine, scenefiletest::DataDir());
};

TEST_F(SceneFileLoad, ManifestDeclaresAssetsThatReferToEachOther) {
  auto* sky = engine.assets().Find<TestMaterial>("Sky1");
  auto* plain = engine.assets().Find<TestMaterial>("Plain");
  ASSERT_TRUE(sky && plain);
  EXPECT_EQ(sky->color, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(sky->fallback.get(), plain);
  EXPECT_FLOAT_EQ(plain->shine, 0.5f);
}

TEST_F(SceneFileLoad, BuildListSceneLoadsWithEveryFieldAndReference) {
  files.LoadBuildList("build.json");
  EXPECT_EQ(engine.scenes().NameOf(0), "Menu");
  EXPECT_EQ(engine.scenes().BuildIndexOf("Level"), 1);
  engine.scenes().LoadScene("Level");
  // With one frame the scene would be loaded but not yet updated, and the check on updates would
  // find 0.
  engine.StepFrames(2);
  ASSERT_EQ(engine.scenes().GetActiveScene().name(), "Level");
  // The streamed front() is evaluated only when the check fails, that is, when there is a line to
  // show.
  EXPECT_TRUE(engine.log().Lines().empty()) << engine.log().Lines().front();

  GameObject& root = Find("/GamePlay");
  GameObject& player = Find("/Player");
  auto& all = *root.GetComponent<Everything>();
  EXPECT_EQ(all.updates, 1);  // the load ends the first frame
  EXPECT_TRUE(all.flag);
  EXPECT_EQ(all.count, -7);
  EXPECT_FLOAT_EQ(all.speed, 2.5f);
  EXPECT_EQ(all.label, "Go!");
  EXPECT_EQ(all.size, (engine::Vector2{3, 4}));
  EXPECT_EQ(all.offset, (Vector3{1, 2, 3}));
  EXPECT_TRUE(Approximately(all.turn.eulerAngles(), Vector3{0, 90, 0}));
  // Green and alpha are whole byte values scaled to the range 0 to 1: 128 / 255 is about 0.502 and
  // 64 / 255 about 0.251.
  EXPECT_EQ(all.tint, (engine::Color{1.0f, 128 / 255.0f, 0, 64 / 255.0f}));
  EXPECT_EQ(all.mood, scenefiletest::Mood::Angry);
  EXPECT_EQ(all.scores, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(all.wave.count, 4);
  EXPECT_EQ(all.wave.points, (std::vector<Vector3>{{0, 0, 1}, {0, 0, 2}}));
  ASSERT_EQ(all.waves.size(), 2u);
  EXPECT_EQ(all.waves[1].count, 2);
  EXPECT_FLOAT_EQ(all.waves[1].delay, 1.0f);

  // References, the first one to an object later in the file; fields were set before Awake.
  EXPECT_TRUE(all.awakeSawTarget);
  EXPECT_EQ(all.target.get(), &player);
  EXPECT_EQ(all.marker.get(), &Find("/GamePlay/HUD/Marker").transform());
  EXPECT_EQ(all.counter.get(), player.GetComponent<Counter>());
  EXPECT_EQ(all.material.get(), engine.assets().Find<TestMaterial>("Sky1"));
  ASSERT_EQ(all.points.size(), 2u);
  EXPECT_EQ(all.points[0].get(), &Find("/GamePlay/SpawnA").transform());
  EXPECT_EQ(all.points[1].get(), &Find("/GamePlay/SpawnB").transform());

  // Objects: tag, layer, active flag, transform, disabled behaviour.
  EXPECT_EQ(player.tag(), "Player");
  EXPECT_EQ(player.layer(), 8);
  EXPECT_EQ(Find("/GamePlay/HUD").layer(), 5);
  EXPECT_EQ(player.transform().position(), (Vector3{0, 1, 0}));
  const auto& spawnB = Find("/GamePlay/SpawnB").transform();
  EXPECT_TRUE(Approximately(spawnB.localEulerAngles(), Vector3{0, 90, 0}));
  EXPECT_EQ(spawnB.localScale(), (Vector3{2, 2, 2}));
  GameObject& sleeper = Find("/Sleeper");
  EXPECT_FALSE(sleeper.activeSelf());
  EXPECT_FALSE(sleeper.GetComponent<Counter>()->enabled());
  EXPECT_TRUE(root.activeInHierarchy());

  // The wired event calls by method name, with fixed arguments or the control's value.
  all.onClick.Invoke(2.0f, &engine.log());
  // Compared in order, so the event must make its calls one after another as listed; Scale gets
  // the 2.0f passed to Invoke.
  EXPECT_EQ(player.GetComponent<Counter>()->calls,
            (std::vector<std::string>{"Click", "Add 5", "Say hi", "Scale 2.0", "Pick 1"}));
  EXPECT_FALSE(Find("/GamePlay/HUD").activeSelf());
  EXPECT_TRUE(engine.log().Lines().empty()) << engine.log().Lines().front();
}

TEST_F(SceneFileLoad, PrefabInstancesKeepTheirOwnReferencesAndTakeOverrides) {
  files.LoadBuildList("build.json");
  engine.scenes().LoadScene("Level");
  engine.Frame();

  // Two instances of one prefab: the first has a name of its own, the second keeps the prefab's
  // name but is switched off.
  GameObject& a = Find("/CrateA");
  GameObject& b = Find("/Crate");
  EXPECT_EQ(a.tag(), "Crate");
  EXPECT_EQ(a.transform().position(), (Vector3{10, 0, 0}));
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  // Each instance's ids name its own insides.
  EXPECT_EQ(a.GetComponent<Holder>()->lid.get(), &Find("/CrateA/Lid").transform());
  EXPECT_EQ(a.GetComponent<Holder>()->box.get(), &a);
  EXPECT_EQ(b.GetComponent<Holder>()->lid.get(), &Find("/Crate/Lid").transform());
}

TEST_F(SceneFileLoad, PrefabFieldPointsAtOneTemplateThatCopiesCleanly) {
  files.LoadBuildList("build.json");
  engine.scenes().LoadScene("Level");
  engine.Frame();

  GameObject* burst = Find("/GamePlay").GetComponent<Everything>()->effect.get();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(&burst->scene(), &engine.scenes().templates());
  EXPECT_EQ(&files.LoadPrefab("prefabs/Burst.json"), burst);  // read once
  // Burst and its child Spark; a second read by the call above would have added to them.
  EXPECT_EQ(engine.scenes().templates().objectCount(), 2u);
  EXPECT_EQ(burst->GetComponent<Holder>()->box.get(), burst);  // a prefab may name itself
  // The template itself stays inactive, while the copy made from it below is active.
  EXPECT_FALSE(burst->activeInHierarchy());

  GameObject& copy = engine.Instantiate(*burst);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_EQ(copy.transform().position(), (Vector3{0, 3, 0}));
  // References inside the template's own tree must lead to the matching objects of the copy, not
  // back into the template.
  EXPECT_EQ(copy.GetComponent<Holder>()->lid.get(), copy.transform().Find("Spark"));
  EXPECT_EQ(copy.GetComponent<Holder>()->box.get(), &copy);
}

TEST_F(SceneFileLoad, LiveSceneGetsItsObjectsActiveOnlyOnceFieldsAreSet) {
  // No build list and no frame: the call fills the scene that is already active, and the objects
  // are awake when it returns. Menu refers to Late, another object of the scene, so Awake may run
  // only after the references are resolved.
  engine::LoadSceneFile("scenes/Menu.json", engine.scenes().GetActiveScene(), engine);
  GameObject& menu = Find("/Menu");
  EXPECT_TRUE(menu.activeInHierarchy());
  EXPECT_TRUE(menu.GetComponent<Everything>()->awakeSawTarget);
  EXPECT_EQ(menu.GetComponent<Everything>()->target.get(), &Find("/Late"));
}

// Each template's fields are read after the file that refers to it, so a chain of templates
// referring to templates (which overflowed the stack when each was read inside the one before)
// loads, and a live scene's objects wake with every template filled in.
TEST(SceneFileTemplates, ALongChainOfTemplatesLoadsWholeBeforeTheSceneWakes) {
  constexpr int kCount = 10000;
  sbtest::ScratchDir dir;
  std::filesystem::create_directories(dir / "prefabs");
  std::filesystem::create_directories(dir / "scenes");
  auto prefab = [](int i) { return "prefabs/T" + std::to_string(i) + ".json"; };
  for (int i = 0; i < kCount; ++i) {
    // T0 holds count 1 and refers to T1, and so on; the last file, T9999, holds 10000 and has no
    // effect field, which ends the chain.
    std::string effect =
        i + 1 < kCount ? R"(, "effect": {"prefab": ")" + prefab(i + 1) + "\"}" : "";
    std::ofstream(dir / prefab(i)) << R"({"name": "T", "components": [{"type": "Everything", )"
                                   << R"("count": )" << i + 1 << effect << "}]}";
  }
  std::ofstream(dir / "scenes/Chain.json")
      << R"({"objects": [{"name": "Start", "components": [{"type": "Everything", "effect": )"
      << R"({"prefab": "prefabs/T0.json"}}]}]})";

  engine::Engine engine;
  scenefiletest::RegisterTestTypes(engine);
  engine::SceneFiles::Install(engine, dir.path());
  engine::LoadSceneFile("scenes/Chain.json", engine.scenes().GetActiveScene(), engine);

  GameObject* start = engine.scenes().GetActiveScene().FindByPath("/Start");
  ASSERT_NE(start, nullptr);
  // The count of T0 as Start saw it in Awake; another value would mean Start woke before T0's
  // fields were read.
  EXPECT_EQ(start->GetComponent<Everything>()->effectCountAtAwake, 1);
  int length = 0;
  for (GameObject* t = start->GetComponent<Everything>()->effect.get(); t;
       t = t->GetComponent<Everything>()->effect.get()) {
    // The expected count rises by one per step, so a skipped, repeated or unread template stops
    // the walk here, and a loop in the chain could not run forever.
    ASSERT_EQ(t->GetComponent<Everything>()->count, ++length);
    ASSERT_EQ(&t->scene(), &engine.scenes().templates());
  }
  EXPECT_EQ(length, kCount);
  EXPECT_TRUE(engine.log().Lines().empty());
}

}  // namespace
