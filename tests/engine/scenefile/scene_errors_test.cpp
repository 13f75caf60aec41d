/*
 * Feeds broken scene files, build lists and asset manifests to the loader and compares the whole
 * refusal message with the expected one. Each row of the table is written to a scratch folder,
 * validated directly, then loaded through the scene manager, which must log the same message once
 * and keep no objects. A separate test covers a file over the size limit. The list tests run two
 * SceneFiles loaders on a rewritten list.json and check that a refused list leaves nothing
 * registered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/scenefile/json_text.h"
#include "engine/scenefile/scene_files.h"
#include "engine/scenefile/test_types.h"
#include "engine/settings/scratch_dir.h"

using engine::SceneFileError;

namespace {

struct BrokenFile {
  // Also becomes the test's name, so it must stay distinct from the other rows once spaces and
  // punctuation turn into underscores.
  const char* what;
  std::string scene;                         // scenes/Broken.json
  std::map<std::string, std::string> extra;  // other files, by path
  // Compared in full. It opens with the file at fault, which is the prefab rather than the scene
  // when the mistake lies there.
  std::string message;
};

// GoogleTest finds this overload by the parameter's type and prints the short description instead
// of the raw bytes of the struct.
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

// Objects nested `depth` deep in one file, each the only child of the one before.
std::string NestedChildren(int depth) {
  // Each object opens two JSON levels, its own brace and its children list, on top of the two that
  // Scene opens. So 2 + 127 * 2 = 256 levels are full after 127 objects, and the brace of the
  // 128th is refused. Each opening is 27 characters long and follows Scene's 13, which puts that
  // brace at column 13 + 127 * 27 + 1 = 3443.
  std::string objects;
  for (int i = 0; i < depth; ++i)
    objects += R"({"name": "A", "children": [)";
  for (int i = 0; i < depth; ++i)
    objects += "]}";
  return Scene(objects);
}

// Prefab files P0 ... P<count-1>, each an instance of the next (a chain of variants).
std::map<std::string, std::string> VariantChain(int count) {
  std::map<std::string, std::string> files;
  for (int i = 0; i + 1 < count; ++i)
    files["prefabs/P" + std::to_string(i) + ".json"] =
        R"({"prefab": "prefabs/P)" + std::to_string(i + 1) + R"(.json"})";
  // Ends the chain with a plain object, so depth is the only thing wrong with it. With 10000 files
  // the refusal comes long before this name is reached, and the message says /GameObject.
  files["prefabs/P" + std::to_string(count - 1) + ".json"] = R"({"name": "Last"})";
  return files;
}

// Columns in the messages count from 1 and point at the first character of the offending key,
// number or bracket. In the row with 100000 lists, three levels are open after 39 characters, so
// the 254th bracket is level 257, at column 39 + 254 = 293. In the variant row the scene's object
// is level 1 and the root of P0 level 2, so P126 sits at level 128 and its own prefab would be
// level 129.
const BrokenFile kBroken[] = {
    {"bad JSON",
     "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     {},
     "scenes/Broken.json: invalid JSON at line 2, column 16: syntax error while parsing object key "
     "- unexpected '}'; expected string literal"},
    {"number too large for a double",
     "{\"objects\": [\n  {\"name\": \"A\", \"position\": [0, 1e400, 0]}\n]}",
     {},
     "scenes/Broken.json: invalid JSON at line 2, column 33: the number 1e400 is out of range"},
    {"placed far beyond any level",
     R"({"objects": [{"name": "City", "children": [{"name": "B7", "position": [1e15, 0, 0]}]}]})",
     {},
     "scenes/Broken.json: object '/City/B7', field 'position': [1e+15,0,0] lies "
     "beyond what a level can use (each number within 100000 either way)"},
    {"scaled far beyond any level, in a prefab",
     R"({"objects": [{"prefab": "prefabs/Block.json", "name": "Block"}]})",
     {{"prefabs/Block.json",
       R"({"name": "Block", "children": [{"name": "B1", "scale": [-1e15, 1, 1]}]})"}},
     "prefabs/Block.json: object '/Block/B1', field 'scale': [-1e+15,1,1] lies "
     "beyond what a level can use (each number within 100000 either way)"},
    {"a field's vector far beyond any level",
     Thing(R"("offset": [1, 2e5, 1])"),
     {},
     "scenes/Broken.json: object '/Root/Hero', field 'Everything.offset': [1,200000.0,1] lies "
     "beyond what a level can use (each number within 100000 either way)"},
    {"key given twice",
     "{\"objects\": [\n  {\"name\": \"A\", \"name\": \"B\"}\n]}",
     {},
     "scenes/Broken.json: at line 2, column 17: key \"name\" is given twice in one object"},
    {"key given twice in a field's record",
     Thing(R"("wave": {"count": 1, "count": 2})"),
     {},
     "scenes/Broken.json: at line 2, column 85: key \"count\" is given twice in one object"},
    // Each of these overflowed the stack before it was refused.
    {"children nested 10000 deep",
     NestedChildren(10000),
     {},
     "scenes/Broken.json: at line 1, column 3443: lists and objects nest more than 256 levels "
     "deep"},
    {"lists nested 100000 deep in a field",
     Scene(R"({"name": "A", "position": )" + std::string(100000, '[') + std::string(100000, ']') +
           "}"),
     {},
     "scenes/Broken.json: at line 1, column 293: lists and objects nest more than 256 levels deep"},
    {"prefab variants 10000 files deep", Scene(R"({"prefab": "prefabs/P0.json"})"),
     VariantChain(10000),
     "prefabs/P126.json: object '/GameObject', field 'prefab': objects nest more than 128 levels "
     "deep (each child and each prefab placed is a level)"},
    {"prefabs placing prefabs past the object depth",
     Scene(R"({"name": "Level", "children": [{"prefab": "prefabs/A0.json"}]})"),
     [] {
       // One file uses 14 levels: its root, the twelve B objects and the child that places the
       // next file. Level and the child that places A0 take levels 1 and 2, so the root of A8 is
       // level 3 + 8 * 14 = 115, its placing child is level 128, and the root of A9 would be level
       // 129. Inside one file the JSON nests only 27 levels, far below 256, so it is the object
       // limit that refuses.
       std::map<std::string, std::string> files;
       // Each file: A, twelve children deep, then the next file placed.
       for (int i = 0; i < 20; ++i) {
         std::string a = R"({"name": "A", "children": [)";
         for (int b = 0; b < 12; ++b)
           a += R"({"name": "B", "children": [)";
         a += R"({"prefab": "prefabs/A)" + std::to_string(i + 1) + R"(.json"})";
         // Thirteen closings: the children lists of A and of the twelve B objects.
         for (int b = 0; b < 13; ++b)
           a += "]}";
         files["prefabs/A" + std::to_string(i) + ".json"] = a;
       }
       files["prefabs/A20.json"] = R"({"name": "End"})";
       return files;
     }(),
     "prefabs/A8.json: object '/A/B/B/.../B/A', field 'prefab': objects nest more than 128 "
     "levels deep (each child and each prefab placed is a level)"},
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
    // The parent folder, such as prefabs, may not exist yet, and an ofstream does not create
    // folders. For one already there this does nothing.
    std::filesystem::create_directories((dir / path).parent_path());
    std::ofstream(dir / path) << text;
  }

  sbtest::ScratchDir dir;
  engine::Engine engine;
};

TEST_P(SceneFileErrors, FileIsRefusedWithOnePreciseMessage) {
  // Outside the try, because listing the scene must succeed even though its contents are broken; a
  // throw here fails the test instead of being compared with the row's message.
  engine::LoadBuildList(dir / "build.json", engine);
  try {
    engine::ValidateSceneFile("scenes/Broken.json", engine);
    // FAIL records the failure and returns from the test, so the scene manager part is not run
    // after an accepted file.
    FAIL() << "accepted";
  } catch (const SceneFileError& ex) {
    EXPECT_EQ(ex.what(), GetParam().message);
  }
  // Through the scene manager: logged once, and nothing of the file is left anywhere.
  engine.scenes().LoadScene("Broken");
  // LoadScene asks for the load and the frame carries it out, so the log is checked after it.
  engine.Frame();
  // An exact match of the whole log, so it also shows that the direct validation above logged
  // nothing.
  EXPECT_EQ(engine.log().Lines(),
            std::vector<std::string>{"Scene 'Broken' failed to load: " + GetParam().message});
  EXPECT_EQ(engine.scenes().GetActiveScene().objectCount(), 0u);
  EXPECT_EQ(engine.scenes().templates().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SceneFile, SceneFileErrors, ::testing::ValuesIn(kBroken),
                         [](const auto& test) {
                           std::string name = test.param.what;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names: "field in a list of records" becomes
                           // field_in_a_list_of_records. The cast matters because isalnum is
                           // undefined for a negative char.
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(SceneFileSize, AFileLargerThanAnySceneIsRefusedUnread) {
  sbtest::ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::ofstream(dir.path() / "build.json") << R"({"scenes": ["Big"]})";
  const auto big = dir.path() / "scenes" / "Big.json";
  std::ofstream(big) << R"({"objects": []})";
  // One byte over the limit, 33554433 by the message below. The added part reads as zero bytes
  // and, where the file system allows, takes no disk space.
  std::filesystem::resize_file(big, engine::kMaxSceneFileBytes + 1);  // sparse
  engine::Engine engine;
  engine::LoadBuildList(dir.path() / "build.json", engine);
  try {
    engine::ValidateSceneFile("scenes/Big.json", engine);
    FAIL() << "accepted";
  } catch (const SceneFileError& ex) {
    // Both sides are C strings here, so EXPECT_EQ would compare pointers instead of text.
    EXPECT_STREQ(ex.what(),
                 "scenes/Big.json: is larger than 33554432 bytes, more than any scene file holds");
  }
}

// The build list and the manifest are taken whole or not at all.
struct SceneFileLists : ::testing::Test {
  // The member files is already bound when this body runs. TestMaterial is the asset type added,
  // which leaves the type Material unknown below. Menu.json is a valid scene, so naming it once in
  // a list is no reason for a refusal.
  SceneFileLists() {
    files.assetTypes().Add<scenefiletest::TestMaterial>();
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/Menu.json") << R"({"objects": []})";
  }
  // Takes either loader as a member pointer, overwrites list.json with the text and returns the
  // refusal's message. The word "accepted" stands for no exception, so a test that expects a
  // message fails visibly if the list is taken.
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
  // Covers both refusals above: Sky1 in the first manifest was well formed, and it is not kept
  // either.
  EXPECT_EQ(engine.assets().size(), 0u);
}

// The build list and the manifest are read as scenes are: a refusal names the file and where.
TEST_F(SceneFileLists, RefusalsNameTheFileAndWhereInIt) {
  using Load = void (engine::SceneFiles::*)(const std::filesystem::path&);
  const Load buildList = &engine::SceneFiles::LoadBuildList;
  const Load manifest = &engine::SceneFiles::LoadAssets;
  // The columns follow from the texts. In the last one 62 characters and three open levels stand
  // before the brackets, so the 254th bracket is level 257 and lies at column 62 + 254 = 316.
  const struct {
    Load load;
    std::string text;
    std::string message;
  } cases[] = {
      {buildList, R"({"scenes": ["Menu"],
  "weight": -2e308})",
       "list.json: invalid JSON at line 2, column 13: the number -2e308 is out of range"},
      {buildList, R"({"scenes": [], "scenes": ["Menu"]})",
       "list.json: at line 1, column 16: key \"scenes\" is given twice in one object"},
      {manifest,
       R"({"assets": [{"type": "TestMaterial", "name": "Sky1", "shine": 1, "shine": 2}]})",
       "list.json: at line 1, column 66: key \"shine\" is given twice in one object"},
      {manifest,
       R"({"assets": [{"type": "TestMaterial", "name": "Sky1", "color": )" +
           std::string(50000, '[') + std::string(50000, ']') + "}]}",
       "list.json: at line 1, column 316: lists and objects nest more than 256 levels deep"},
  };
  for (const auto& c : cases) {
    // Cut to 80 characters, since the last text has 100000 brackets.
    SCOPED_TRACE(c.text.substr(0, 80));
    EXPECT_EQ(Refusal(c.load, c.text), c.message);
  }
  EXPECT_EQ(engine.scenes().sceneCountInBuildSettings(), 0);
  EXPECT_EQ(engine.assets().size(), 0u);
}

}  // namespace
