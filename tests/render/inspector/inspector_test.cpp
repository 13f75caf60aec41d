// The inspector's workings that need no window: fields read and written as text through the
// field lists, the edits it records and saves, its command line and history, the tree's search,
// and the outlines it draws over the view.
#include "render/inspector/inspector.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "render/inspector/command_history.h"
#include "render/inspector/field_text.h"
#include "render/inspector/overlay_lines.h"
#include "render/inspector/scene_search.h"

namespace inspected {

// The numbers 0 and 1 behind these enumerators are spelled out again in the EnumNames entry below,
// so adding or reordering a mood means changing both.
enum class Mood { Calm, Angry };

// Nested in Building so that a path can go down more than one level: stats.kills steps into a
// record, and stats.counts.2 steps on into a list element.
struct Stats {
  SB_RECORD();
  SB_FIELD(int32_t, kills) = 0;
  SB_FIELD(std::vector<int32_t>, counts);
};

// Holds one field of each kind the text conversion is tested on. The defaults are also the
// "before" column of the read and write table, so changing a value here fails a row there.
class Building : public engine::Behaviour {
  SB_COMPONENT(Building, engine::Behaviour)
 public:
  SB_FIELD(int32_t, health) = 100;
  SB_FIELD(float, height) = 12.5f;
  SB_FIELD(bool, targeted) = false;
  SB_FIELD(std::string, label) = "Bank";
  SB_FIELD(engine::Vector3, offset);
  SB_FIELD(engine::Color, tint);
  SB_FIELD(Mood, mood) = Mood::Calm;
  // The reference is to the base Collider while the scene adds a BoxCollider, so writing an
  // object's path has to find a derived component. Reading it back gives the concrete type:
  // /City/Bank:BoxCollider.
  SB_FIELD(engine::Ref<engine::Collider>, hull);
  SB_FIELD(Stats, stats);
};
SB_DEFINE_COMPONENT(Building);

}  // namespace inspected

// C++ wants a specialisation declared in a scope that encloses the primary template, which is why
// this stands outside namespace inspected.
template <>
struct engine::EnumNames<inspected::Mood> {
  // Each name is paired with its enumerator's number. The error for an unknown mood lists the
  // names in this order: Calm, Angry.
  static constexpr std::array<EnumName, 2> value{{{"Calm", 0}, {"Angry", 1}}};
};

namespace {

using inspected::Building;

// Builds the scene registered as "Town" and runs again when Town is loaded again, so a reload
// gives a new Bank with default fields. The parent links make the Bank's path /City/Bank, which
// the tests spell out.
void City(engine::Scene& s) {
  engine::GameObject& city = s.CreateObject("City");
  engine::GameObject& bank = s.CreateObject("Bank", &city.transform());
  // Three elements make 0 to 2 the valid indices: stats.counts.2 reads 6, and stats.counts.3 is
  // the first path past the end.
  bank.AddComponent<Building>().stats.counts = {4, 5, 6};
  bank.AddComponent<engine::BoxCollider>();
  s.CreateObject("Hotel", &city.transform(), false);
}

class InspectorFixture : public ::testing::Test {
 protected:
  // The order matters: the scene is registered, then loaded, then a frame runs, and only then is
  // the Bank looked up. The result is dereferenced straight away, so the path must match what City
  // builds.
  InspectorFixture() {
    engine.scenes().AddToBuild("Town", City);
    engine.scenes().LoadScene("Town");
    engine.Frame();
    bank = engine.scenes().GetActiveScene().FindByPath("/City/Bank");
    building = bank->GetComponent<Building>();
  }
  // Dereferences the lookup without checking it, so it is for paths known to exist. Tests of
  // missing paths call FindField themselves.
  engine::FieldRef Field(std::string_view path) { return *render::FindField(*building, path); }

  engine::Engine engine;
  // Both pointers lead into the loaded Town and are good only as long as its Bank lives. The tests
  // that destroy the Bank or load another scene leave them alone afterwards.
  engine::GameObject* bank = nullptr;
  Building* building = nullptr;
};

TEST_F(InspectorFixture, FieldsReadAndWriteAsText) {
  struct Case {
    const char* field;
    const char* before;
    const char* written;
    const char* after;
  };
  // Spaces around a number are dropped, while text keeps its commas and quotes as written. A
  // colour given three numbers ends with an alpha of 1. The 0.1 row also asks for short float
  // text: the nearest float is not exactly 0.1, yet it must read back as just that.
  const Case cases[] = {
      {"health", "100", " 30 ", "30"},
      {"height", "12.5", "0.1", "0.1"},
      {"targeted", "false", "true", "true"},
      {"label", "Bank", "Old Bank, \"closed\"", "Old Bank, \"closed\""},
      {"offset", "0,0,0", "1.5, -2,3", "1.5,-2,3"},
      {"tint", "1,1,1,1", "0.5,0.25,0", "0.5,0.25,0,1"},
      {"mood", "Calm", "Angry", "Angry"},
      {"hull", "null", "/City/Bank", "/City/Bank:BoxCollider"},
      {"stats.kills", "0", "7", "7"},
      {"stats.counts.2", "6", "-1", "-1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render::FieldText(Field(c.field)), c.before) << c.field;
    // WriteFieldText answers with an error message, so the empty string means the value was
    // written.
    EXPECT_EQ(render::WriteFieldText(Field(c.field), c.written, engine), "") << c.field;
    EXPECT_EQ(render::FieldText(Field(c.field)), c.after) << c.field;
  }
  // A whole list reads as its length. Writing element 2 in the table replaced a value and left the
  // count at 3.
  EXPECT_EQ(render::FieldText(Field("stats.counts")), "[3]");
  // An enum takes a number as well as a name; 1 is Angry.
  EXPECT_EQ(render::WriteFieldText(Field("mood"), "1", engine), "");
  EXPECT_EQ(building->mood, inspected::Mood::Angry);
  // "null" is both what an empty reference reads as and the word that clears one.
  EXPECT_EQ(render::WriteFieldText(Field("hull"), "null", engine), "");
  EXPECT_FALSE(building->hull);
}

TEST_F(InspectorFixture, TextThatDoesNotFitLeavesTheFieldAsItWas) {
  // A whole number refuses 30.5 instead of cutting it to 30, and 99999999999 is beyond the int32_t
  // limit of 2147483647. A vector needs exactly three numbers. /City exists but carries no
  // collider, so it fails for another reason than /City/Nowhere. Records and lists cannot be
  // written whole, only through their parts.
  const std::pair<const char*, const char*> cases[] = {
      {"health", "30.5"},         {"health", "lots"},    {"health", "99999999999"},
      {"height", "nan"},          {"height", ""},        {"targeted", "yes"},
      {"offset", "1,2"},          {"offset", "1,2,3,4"}, {"mood", "Furious"},
      {"hull", "/City/Nowhere"},  {"hull", "/City"},     {"stats", "{}"},
      {"stats.counts", "[1, 2]"},
  };
  for (const auto& [field, text] : cases) {
    // The old text is taken before the attempt, so a write that reported an error but changed the
    // field part way would show up in the comparison below.
    const std::string before = render::FieldText(Field(field));
    const std::string error = render::WriteFieldText(Field(field), text, engine);
    EXPECT_FALSE(error.empty()) << field << " took '" << text << "'";
    EXPECT_EQ(render::FieldText(Field(field)), before) << field;
  }
  // The message has to help whoever typed the value: it names the moods that would have been
  // taken.
  EXPECT_NE(render::WriteFieldText(Field("mood"), "Furious", engine).find("Calm, Angry"),
            std::string::npos);
  EXPECT_NE(render::WriteFieldText(Field("hull"), "/City", engine).find("is no Collider"),
            std::string::npos);
}

TEST_F(InspectorFixture, FindsFieldsDownRecordsAndListsOnly) {
  for (const char* path : {"health", "stats.kills", "stats.counts.0"})
    EXPECT_TRUE(render::FindField(*building, path)) << path;
  // Besides unknown names these are the edges of the path syntax: an index one past the end, a
  // negative index, a step below a plain number, an empty last part and an empty path.
  for (const char* path : {"wealth", "stats.deaths", "stats.counts.3", "stats.counts.-1",
                           "health.value", "stats.", ""})
    EXPECT_FALSE(render::FindField(*building, path)) << path;
}

TEST_F(InspectorFixture, RecordsEachEditedFieldOnceAndOnlyWhenItWasWritten) {
  render::Inspector inspector(engine, {});
  // Two edits of one field leave one record, and the later value, 10, is the one that stays.
  EXPECT_EQ(inspector.EditField(*building, "health", "20"), "");
  EXPECT_EQ(inspector.EditField(*building, "health", "10"), "");
  EXPECT_NE(inspector.EditField(*building, "height", "tall"), "");
  EXPECT_NE(inspector.EditField(*building, "wealth", "1"), "");
  EXPECT_EQ(inspector.EditField(bank->transform(), "position", "1,2,3"), "");
  // The name is matched against the field list, not the C++ accessors: Transform has a
  // localPosition() method, but its field is called position.
  EXPECT_NE(inspector.EditField(bank->transform(), "localPosition", "1,2,3"), "");
  EXPECT_EQ(building->health, 10);
  EXPECT_EQ(bank->transform().localPosition(), (engine::Vector3{1, 2, 3}));
  // Records stand in the order the fields were first edited. They name the object, component and
  // field but hold no value.
  const std::vector<render::InspectorEdit> expected = {{"/City/Bank", "Building", "health"},
                                                       {"/City/Bank", "Transform", "position"}};
  ASSERT_EQ(inspector.edits().size(), 1u);
  EXPECT_EQ(inspector.edits().at("Town"), expected);
}

TEST_F(InspectorFixture, SavesOnlyWithAHookAndEditsAndKeepsTheEditsWhenTheSaveFails) {
  std::vector<std::pair<std::string, std::vector<render::InspectorEdit>>> saved;
  // The hook captures this string by reference, so clearing it later turns the same hook from
  // failing to succeeding.
  std::string failure = "cannot write scenes/Town.json";
  render::InspectorHooks hooks;
  // The hook follows the same convention as the field writes: an empty string is success, other
  // text is the error. It notes the call before answering, so failed saves are counted too.
  hooks.saveScene = [&](engine::Scene& scene, const std::vector<render::InspectorEdit>& edits) {
    saved.emplace_back(scene.name(), edits);
    return failure;
  };
  render::Inspector inspector(engine, hooks);
  render::Inspector without(engine, {});
  EXPECT_FALSE(inspector.canSave()) << "nothing edited yet";
  EXPECT_EQ(inspector.Save(), "nothing was edited");
  // The edit is made through the inspector without a hook, yet it is the other one that can then
  // save it. The edits belong to the shared engine.
  without.EditField(*building, "health", "20");
  EXPECT_FALSE(without.canSave());
  EXPECT_EQ(without.Save(), "saving is not available here");
  EXPECT_TRUE(inspector.canSave()) << "the edits are the engine's, whichever inspector made them";
  EXPECT_NE(inspector.Save().find("cannot write scenes/Town.json"), std::string::npos);
  EXPECT_TRUE(inspector.canSave()) << "the edits are kept for another try";
  failure.clear();
  EXPECT_EQ(inspector.Save(), "");
  EXPECT_FALSE(inspector.canSave());
  // Only the failed try and the one after it reached the hook. The calls to Save with nothing
  // edited or with no hook were turned away before it.
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].first, "Town");
  EXPECT_EQ(saved[1].second,
            (std::vector<render::InspectorEdit>{{"/City/Bank", "Building", "health"}}));
}

TEST_F(InspectorFixture, CommandLineRunsItsOwnWordsAndHandsTheRestToTheConsole) {
  std::vector<std::string> console;
  std::string transcript;
  render::InspectorHooks hooks;
  hooks.runCommand = [&](std::string_view line) {
    // Stores a std::string built from the view, since the view need not outlive the call.
    console.emplace_back(line);
    return std::string("console: ") + std::string(line) + "\n";
  };
  hooks.transcript = [&](std::string_view text) { transcript += text; };
  render::Inspector inspector(engine, hooks);

  // The component and field are valid here; the line fails only because no object has been
  // selected yet.
  EXPECT_EQ(inspector.RunLine("inspector set Building.health 5"),
            "nothing is selected (inspector select PATH)\n");
  EXPECT_EQ(inspector.RunLine("inspector select /City/Nowhere"),
            "no object /City/Nowhere in the loaded scenes\n");
  EXPECT_EQ(inspector.RunLine("inspector select /City/Bank"), "selected /City/Bank\n");
  EXPECT_EQ(inspector.selected(), bank);
  EXPECT_EQ(inspector.RunLine("inspector set Building.health 5"),
            "/City/Bank:Building.health = 5\n");
  EXPECT_EQ(building->health, 5);
  EXPECT_EQ(inspector.RunLine("inspector set Building.health five"),
            "Building.health: the field takes a whole number, not 'five'\n");
  EXPECT_EQ(inspector.RunLine("inspector set Hull.size 1"), "/City/Bank has no component Hull\n");
  // Only the edit that took is listed; the refused "five" and the unknown Hull left no trace.
  EXPECT_EQ(inspector.RunLine("inspector edits"), "Town /City/Bank:Building.health\n");
  EXPECT_EQ(inspector.RunLine("inspector show navigation"), "navigation shown\n");
  EXPECT_TRUE(inspector.panels().showNavigation);
  EXPECT_EQ(inspector.RunLine("inspector hide collider"), "collider hidden\n");
  EXPECT_FALSE(inspector.panels().showCollider);
  EXPECT_NE(inspector.RunLine("inspector show everything").find("collider or navigation"),
            std::string::npos);
  // The outer spaces are gone before the line is handed on, so the console, the log and the echo
  // all show the trimmed text.
  EXPECT_EQ(inspector.RunLine("  get /City/Bank  "), "console: get /City/Bank\n");
  EXPECT_EQ(inspector.RunLine(""), "");
  EXPECT_EQ(console, std::vector<std::string>{"get /City/Bank"});
  // The log holds single lines without their line breaks: first the echo marked with "> ", then
  // the answer.
  EXPECT_EQ(inspector.log().back(), "console: get /City/Bank");
  EXPECT_EQ(inspector.log()[inspector.log().size() - 2], "> get /City/Bank");
  EXPECT_NE(transcript.find("> inspector select /City/Bank\nselected /City/Bank\n"),
            std::string::npos);
  // Counts the ten inspector lines and the one for the console. Lines that failed are kept so they
  // can be recalled and corrected; the empty line is not.
  EXPECT_EQ(inspector.history().lines().size(), 11u);

  render::Inspector alone(engine, {});
  EXPECT_NE(alone.RunLine("get /City/Bank").find("no console here"), std::string::npos);
}

TEST_F(InspectorFixture, AnUnloadedScenesEditsAreForgottenNotSavedIntoItsNextLoad) {
  int saves = 0;
  render::InspectorHooks hooks;
  hooks.saveScene = [&](engine::Scene&, const std::vector<render::InspectorEdit>&) {
    ++saves;
    return std::string();
  };
  render::Inspector inspector(engine, hooks);
  // Must come before the scene changes, as building points into the Town that is about to go.
  inspector.EditField(*building, "health", "20");
  engine.scenes().AddToBuild("Elsewhere", [](engine::Scene& s) { s.CreateObject("Field"); });
  engine.scenes().LoadScene("Elsewhere");
  engine.Frame();
  // The new Town has the same name and the same paths as the old one, so edits kept by name alone
  // would seem to fit it although its fields are back at their defaults.
  engine.scenes().LoadScene("Town");
  engine.Frame();
  EXPECT_EQ(inspector.RunLine("inspector edits"), "no edits\n");
  EXPECT_FALSE(inspector.canSave());
  EXPECT_EQ(inspector.Save(), "nothing was edited");
  EXPECT_EQ(saves, 0);
}

TEST_F(InspectorFixture, ASelectionGoesWithItsObject) {
  render::Inspector inspector(engine, {});
  inspector.Select(bank);
  engine.Destroy(*bank);
  // The selection is checked after a frame has followed the Destroy; from then on it has to read
  // as null, not as a pointer to the removed object.
  engine.Frame();
  EXPECT_EQ(inspector.selected(), nullptr);
  EXPECT_EQ(inspector.RunLine("inspector set Building.health 1"),
            "nothing is selected (inspector select PATH)\n");
}

TEST(InspectorHistory, ArrowsWalkTheLinesAsAShellDoes) {
  render::CommandHistory history;
  // With no lines to walk, the typed text comes straight back.
  EXPECT_EQ(history.Older("typed"), "typed");
  // A line equal to the one before it is not stored again, so four adds leave three lines.
  for (const char* line : {"a", "b", "b", "c"})
    history.Add(line);
  EXPECT_EQ(history.lines(), (std::vector<std::string>{"a", "b", "c"}));
  // The first step back sets "half" aside as the unfinished line. Walking forward past "c" brings
  // it back, and both ends of the walk hold still when pushed further.
  EXPECT_EQ(history.Older("half"), "c");
  EXPECT_EQ(history.Older("c"), "b");
  EXPECT_EQ(history.Older("b"), "a");
  EXPECT_EQ(history.Older("a"), "a");
  EXPECT_EQ(history.Newer("a"), "b");
  EXPECT_EQ(history.Newer("b"), "c");
  EXPECT_EQ(history.Newer("c"), "half");
  EXPECT_EQ(history.Newer("half"), "half");
  // Starts a walk that stands on "c". If Add did not end it, the next Older would go on from there
  // instead of giving the new "d".
  history.Older("");
  history.Add("d");
  EXPECT_EQ(history.Older(""), "d") << "a line run ends the walk";
}

TEST_F(InspectorFixture, SearchFindsNamesAndPathsInAnyCase) {
  // The search is split at spaces and every word must match. A word with a slash is looked for in
  // the path, one without only in the name, so "city" does not bring up everything below City. A
  // search with no words matches.
  const std::pair<const char*, bool> cases[] = {
      {"", true},          {"bank", true},       {"BA", true},
      {"city/bank", true}, {"/city/", true},     {"city", false},
      {"hotel", false},    {"bank /city", true}, {"bank hotel", false},
      {"  ", true},
  };
  for (const auto& [search, found] : cases)
    EXPECT_EQ(render::MatchesSearch(*bank, search), found) << "'" << search << "'";
}

TEST_F(InspectorFixture, BoxOutlineHasTwelveEdgesAtTheCornersOfTheScaledBox) {
  auto& box = *bank->GetComponent<engine::BoxCollider>();
  // The scale doubles heights: the centre goes from 2 to 4 and the half height from 2 to 4, so y
  // runs from 0 to 8. In x it is 10 plus or minus 1, and in z 0 plus or minus 3.
  box.SetSize({2, 4, 6});
  box.SetCenter({0, 2, 0});
  bank->transform().SetPosition({10, 0, 0});
  bank->transform().SetLocalScale({1, 2, 1});
  const auto edges = render::ColliderOutline(box);
  ASSERT_EQ(edges.size(), 12u);
  for (const render::Segment3& e : edges) {
    // Each edge runs along one axis, between corners of the box from (9,0,-3) to (11,8,3).
    const engine::Vector3 d = e.b - e.a;
    // Adding the three comparisons counts the axes along which the edge moves. They are exact, so
    // the two ends must agree to the last bit on the other axes.
    EXPECT_EQ((d.x != 0) + (d.y != 0) + (d.z != 0), 1);
    for (const engine::Vector3& p : {e.a, e.b}) {
      EXPECT_TRUE(std::abs(p.x - 9) < 1e-4f || std::abs(p.x - 11) < 1e-4f) << p.x;
      EXPECT_TRUE(std::abs(p.y) < 1e-4f || std::abs(p.y - 8) < 1e-4f) << p.y;
      EXPECT_TRUE(std::abs(std::abs(p.z) - 3) < 1e-4f) << p.z;
    }
  }
}

TEST(InspectorOverlay, SegmentsAreProjectedAndCutAtTheEye) {
  // A camera at the origin looking along +z.
  const render::Mat4 viewProjection =
      render::Mat4::Perspective(90, 2, 0.1f, 100) *
      render::Mat4::View({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  // At depth 10 a view 90 degrees high reaches 10 up and, being twice as wide, 20 to the side. The
  // point 10 up and 10 right is therefore on the top edge and half way from the middle, 100, to
  // the right edge, 200.
  auto ahead = render::ProjectSegment(viewProjection, {{0, 0, 10}, {10, 10, 10}}, 200, 100);
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->first.x, 100, 1e-3f);
  EXPECT_NEAR(ahead->first.y, 50, 1e-3f);
  EXPECT_NEAR(ahead->second.x, 150, 1e-2f) << "the right edge at 90 degrees up and twice as wide";
  EXPECT_NEAR(ahead->second.y, 0, 1e-2f) << "up is the top of the window";
  // Both ends lie behind the eye, so nothing is left to draw.
  EXPECT_FALSE(render::ProjectSegment(viewProjection, {{0, 0, -1}, {5, 0, -10}}, 200, 100));
  // Half of it behind the eye: what is left starts far off to the side, on the side it goes.
  auto across = render::ProjectSegment(viewProjection, {{1, 0, -10}, {1, 0, 10}}, 200, 100);
  ASSERT_TRUE(across);
  // The cut is made closer than the near plane: at depth 0.1 the point would land at 100 + 100 x 1
  // / 0.2 = 600. Passing 1000 takes a depth below about 0.056.
  EXPECT_GT(across->first.x, 1000);
  // The far end is untouched by the cut: 1 of the 20 units to the edge at depth 10, or 100 + 5.
  EXPECT_NEAR(across->second.x, 105, 1e-2f);
}

}  // namespace
