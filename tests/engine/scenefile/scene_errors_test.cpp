#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/scenefile/scene_files.h"
#include "engine/scenefile/test_types.h"
#include "engine/settings/scratch_dir.h"

using engine::SceneFileError;

namespace {

struct BrokenFile {
  const char* what;
  std::string scene;                         // scenes/Broken.json
  std::map<std::string, std::string> extra;  // other files, by path
  std::string message;
};

void PrintTo(const BrokenFile& file, std::ostream* os) {
  *os << file.what;
}

// A scene of these objects; one whose object /Root/Hero has an Everything with these fields.
std::string Scene(const std::string& objects) {
  return "{\"objects\": [" + objects + "]}";
}
std::string Thing(const std::string& fields) {
  return Scene(R"({"name": "Root", "id": "root", "children": [{"name": "Hero", "id": "hero",
    "components": [{"type": "Counter"}, {"type": "Everything", )" +
               fields + "}]}]}");
}

const BrokenFile kBroken[] = {
    {"bad JSON",
     "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     {},
     "scenes/Broken.json: invalid JSON at line 2, column 16: syntax error while parsing object key "
     "- unexpected '}'; expected string literal"},
    {"top-level key",
     R"({"objets": []})",
     {},
     "scenes/Broken.json: top level, field 'objets': unknown key"},
    {"key on an object",
     Scene(R"({"name": "Player", "postion": [0, 0, 0]})"),
     {},
     "scenes/Broken.json: object '/Player', field 'postion': unknown key"},
    {"component type",
     Scene(R"({"name": "P", "components": [{"type": "Everythin"}]})"),
     {},
     "scenes/Broken.json: object '/P', field 'components[0].type': unknown component type "
     "'Everythin'"},
    {"field",
     Thing(R"("speeed": 1)"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.speeed': unknown field"},
    {"string for an int",
     Thing(R"("count": "ten")"),
     {},
     R"(scenes/Broken.json: object '/Root/Hero', field 'Everything.count': expects a whole number, got "ten")"},
    {"int out of range",
     Thing(R"("count": 3000000000)"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.count': 3000000000 is out of "
     "range for a 32-bit whole number"},
    {"vector length",
     Thing(R"("offset": [1, 2])"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.offset': expects [x, y, z], got "
     "[1,2]"},
    {"field in a list of records",
     Thing(R"("waves": [{"count": 1}, {"count": 1.5}])"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.waves[1].count': expects a whole "
     "number, got 1.5"},
    {"dangling id",
     Thing(R"("target": "#villain")"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.target': no object or component "
     "with id 'villain' in this file"},
    {"dangling path",
     Thing(R"("marker": "/Root/Villain")"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.marker': no object at path "
     "'/Root/Villain' in this file"},
    {"object lacks the component",
     Thing(R"("counter": "#root")"),
     {},
     R"(scenes/Broken.json: object '/Root/Hero', field 'Everything.counter': expects a Counter, and "#root" neither is one nor has one)"},
    {"unknown asset",
     Thing(R"("material": {"asset": "Sky9"})"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.material': no TestMaterial asset "
     "named 'Sky9'"},
    {"unknown enum member",
     Thing(R"("mood": "Grumpy")"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.mood': unknown member 'Grumpy' "
     "(one of Calm, Angry)"},
    {"method that does not exist",
     Thing(R"("onClick": [{"target": "#hero", "component": "Counter", "method": "Clik"}])"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.onClick[0].method': Counter has "
     "no method 'Clik'"},
    {"method with two parameters",
     Thing(R"("onClick": [{"target": "#hero", "component": "Counter", "method": "Two"}])"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.onClick[0].method': Counter.Two "
     "takes 2 arguments; a wired call passes at most one"},
    {"argument of the wrong kind",
     Thing(
         R"("onClick": [{"target": "#hero", "component": "Counter", "method": "Add", "argument": "5"}])"),
     {},
     R"(scenes/Broken.json: object '/Root/Hero', field 'Everything.onClick[0].argument': Add takes an int, got "5")"},
    {"missing prefab file",
     Scene(R"({"prefab": "prefabs/Nope.json", "name": "Car"})"),
     {},
     "scenes/Broken.json: object '/Car', field 'prefab': cannot read prefab file "
     "'prefabs/Nope.json'"},
    {"missing prefab of a field",
     Thing(R"("effect": {"prefab": "prefabs/Nope.json"})"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.effect': cannot read prefab file "
     "'prefabs/Nope.json'"},
    {"prefab cycle",
     Scene(R"({"name": "Level", "children": [{"prefab": "prefabs/A.json"}]})"),
     {{"prefabs/A.json", R"({"name": "A", "children": [{"prefab": "prefabs/B.json"}]})"},
      {"prefabs/B.json", R"({"name": "B", "children": [{"prefab": "prefabs/A.json"}]})"}},

     "prefabs/B.json: object '/B/A', field 'prefab': prefab cycle prefabs/A.json -> prefabs/B.json "
     "-> prefabs/A.json"},
    {"mistake inside a prefab",
     Scene(R"({"prefab": "prefabs/A.json"})"),
     {{"prefabs/A.json",
       R"({"name": "A", "children": [{"name": "Wheel", "components": [{"type": "Counter", "spin": 1}]}]})"}},

     "prefabs/A.json: object '/A/Wheel', field 'Counter.spin': unknown field"},
    {"duplicate id",
     Scene(R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})"),
     {},
     "scenes/Broken.json: object '/B', field 'id': id 'x' is already given to object '/A'"},
    {"unknown layer",
     Scene(R"({"name": "A", "layer": "Buildings"})"),
     {},
     "scenes/Broken.json: object '/A', field 'layer': unknown layer 'Buildings'"},
};

class SceneFileErrors : public ::testing::TestWithParam<BrokenFile> {
 protected:
  SceneFileErrors() {
    scenefiletest::RegisterTestTypes(engine);
    Write("build.json", R"({"scenes": ["Broken"]})");
    Write("scenes/Broken.json", GetParam().scene);
    for (const auto& [path, text] : GetParam().extra)
      Write(path, text);
  }
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((dir / path).parent_path());
    std::ofstream(dir / path) << text;
  }

  sbtest::ScratchDir dir;
  engine::Engine engine;
};

TEST_P(SceneFileErrors, FileIsRefusedWithOnePreciseMessage) {
  engine::LoadBuildList(dir / "build.json", engine);
  try {
    engine::ValidateSceneFile("scenes/Broken.json", engine);
    FAIL() << "accepted";
  } catch (const SceneFileError& ex) {
    EXPECT_EQ(ex.what(), GetParam().message);
  }
  // Through the scene manager: logged once, and nothing of the file is left anywhere.
  engine.scenes().LoadScene("Broken");
  engine.Frame();
  EXPECT_EQ(engine.log().Lines(),
            std::vector<std::string>{"Scene 'Broken' failed to load: " + GetParam().message});
  EXPECT_EQ(engine.scenes().GetActiveScene().objectCount(), 0u);
  EXPECT_EQ(engine.scenes().templates().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SceneFile, SceneFileErrors, ::testing::ValuesIn(kBroken),
                         [](const auto& test) {
                           std::string name = test.param.what;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The build list and the manifest are taken whole or not at all.
struct SceneFileLists : ::testing::Test {
  SceneFileLists() {
    files.assetTypes().Add<scenefiletest::TestMaterial>();
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/Menu.json") << R"({"objects": []})";
  }
  std::string Refusal(void (engine::SceneFiles::*load)(const std::filesystem::path&),
                      const std::string& text) {
    std::ofstream(dir / "list.json") << text;
    try {
      (files.*load)("list.json");
    } catch (const SceneFileError& ex) {
      return ex.what();
    }
    return "accepted";
  }

  sbtest::ScratchDir dir;
  engine::Engine engine;
  engine::SceneFiles& files = engine::SceneFiles::Install(engine, dir.path());
};

TEST_F(SceneFileLists, BadEntryRefusesTheWholeList) {
  EXPECT_EQ(Refusal(&engine::SceneFiles::LoadBuildList, R"({"scenes": ["Menu", "Shop"]})"),
            "list.json: scene 'Shop', field 'scenes[1]': cannot read scene file "
            "'scenes/Shop.json'");
  EXPECT_EQ(engine.scenes().sceneCountInBuildSettings(), 0);
  EXPECT_EQ(Refusal(&engine::SceneFiles::LoadBuildList, R"({"scenes": ["Menu", "Menu"]})"),
            "list.json: scene 'Menu', field 'scenes[1]': is already in the build list");

  EXPECT_EQ(Refusal(&engine::SceneFiles::LoadAssets,
                    R"({"assets": [{"type": "TestMaterial", "name": "Sky1"},
                                   {"type": "TestMaterial", "name": "Sky2", "shine": "high"}]})"),
            R"(list.json: asset 'Sky2', field 'shine': expects a number, got "high")");
  EXPECT_EQ(Refusal(&engine::SceneFiles::LoadAssets,
                    R"({"assets": [{"type": "Material", "name": "Sky1"}]})"),
            "list.json: asset 'Sky1', field 'type': unknown asset type 'Material'");
  EXPECT_EQ(engine.assets().size(), 0u);
}

}  // namespace
